#!/usr/bin/env python3
"""ktv-venue's event stream (GET /api/v1/events) and audit file (--audit), driven over
HTTP with Python's own client against rooms of ktv-sim on loopback TCP ports.

usage: test_venue_events.py KTV-VENUE KTV-SIM
"""

import http.client
import json
import os
import queue
import signal
import socket
import subprocess
import sys
import tempfile
import threading
import time
import unittest

import openapi_check
from test_venue_api import wait_for

VENUE, SIM = sys.argv[1], sys.argv[2]
MAX_STREAMS = 128  # event streams open at once: half the server's workers
# The watch starts a burst of reads every 2 ms here: a round takes a second or two.
WATCH_INTERVAL = "2"
TIMEOUT = 30.0


def start_sim(*args):
    """ktv-sim on loopback TCP; (process, the first line's ports)."""
    sim = subprocess.Popen([SIM, "--parent", str(os.getpid()), *args], stdout=subprocess.PIPE, text=True)
    count = int(args[args.index("--count") + 1]) if "--count" in args else 1
    return sim, [sim.stdout.readline().split() for _ in range(count)]


def stop_process(process):
    if process.poll() is None:
        process.terminate()
        process.wait(timeout=10)


class Stream:
    """One client of the event stream, read in a thread of its own: its events, each
    {"id", "event", "data"}, come through a queue; None once the stream has ended."""

    def __init__(self, port, last_event_id=None):
        self.connection = http.client.HTTPConnection("127.0.0.1", port, timeout=TIMEOUT)
        headers = {"Last-Event-ID": last_event_id} if last_event_id is not None else {}
        self.connection.request("GET", "/api/v1/events", headers=headers)
        self.response = self.connection.getresponse()
        self.events = queue.Queue()
        self.description = openapi_check.served(port)
        if self.response.status == 200:
            self.description.check("GET", "/api/v1/events", 200, self.response.getheader("Content-Type"), None)
            threading.Thread(target=self.read, daemon=True).start()

    def read(self):
        event = {}
        try:
            while True:
                line = self.response.readline()
                if not line:
                    break
                line = line.decode().rstrip("\n")
                if not line:
                    if event:
                        event["data"] = json.loads(event["data"])
                        self.description.check_event(event)  # as the OpenAPI description has it
                        self.events.put(event)
                    event = {}
                elif not line.startswith(":"):
                    name, _, value = line.partition(": ")
                    event[name] = value
        except AssertionError as error:  # an event the OpenAPI description does not hold
            print(error, file=sys.stderr)
        except Exception:  # the stream broken off, or closed by the test: it has ended
            pass
        self.events.put(None)

    def next(self, timeout=TIMEOUT):
        return self.events.get(timeout=timeout)

    def until(self, what, condition, timeout=TIMEOUT, seen=None):
        """The events up to and including the first for which `condition` holds (or,
        taking two arguments, holds of the event and those seen before it)."""
        seen = [] if seen is None else seen
        end = time.monotonic() + timeout
        while True:
            remaining = end - time.monotonic()
            if remaining <= 0:
                raise AssertionError(f"no event {what} among {len(seen)}, the last: {seen[-3:]}")
            try:
                event = self.next(remaining)
            except queue.Empty:
                continue
            if event is None:
                raise AssertionError(f"the stream ended before an event {what}")
            seen.append(event)
            if condition(event) if condition.__code__.co_argcount == 1 else condition(event, seen):
                return seen

    def close(self):
        # Shut down first: that wakes the reader, which holds the response while it waits.
        if self.connection.sock:
            self.connection.sock.shutdown(socket.SHUT_RDWR)
        self.connection.close()


def number(event_id):
    return int(event_id.rsplit("-", 1)[1])


class Venue:
    """ktv-venue with the rooms file `rooms` and the audit file `audit` (in its own
    temporary folder when it is a plain name)."""

    def __init__(self, rooms, audit="audit.jsonl"):
        self.dir = tempfile.TemporaryDirectory()
        self.rooms_file = os.path.join(self.dir.name, "rooms.ini")
        self.audit = os.path.join(self.dir.name, audit)
        with open(self.rooms_file, "w", encoding="utf-8") as f:
            f.write(rooms)
        self.process = subprocess.Popen([VENUE, "--rooms", self.rooms_file, "--listen", "127.0.0.1:0", "--audit",
                                         self.audit, "--watch-interval", WATCH_INTERVAL],
                                        stdout=subprocess.PIPE, text=True)
        line = self.process.stdout.readline().strip()
        assert line.startswith("listening on http://127.0.0.1:"), line
        self.port = int(line.rsplit(":", 1)[1])

    def request(self, method, path, body=None):
        return openapi_check.request(self.port, method, path, body, timeout=TIMEOUT)

    def get(self, path):
        status, _, body = self.request("GET", path)
        assert status == 200, (path, status, body)
        return body

    def rooms(self):
        return {room["name"]: room for room in self.get("/api/v1/rooms")}

    def patch(self, room, settings):
        status, _, body = self.request("PATCH", f"/api/v1/rooms/{room}/settings", settings)
        assert status == 200 and set(body["results"].values()) == {"acknowledged"}, (status, body)

    def audit_lines(self):
        with open(self.audit, encoding="utf-8") as f:
            return [json.loads(line) for line in f]

    def stream(self, last_event_id=None):
        return Stream(self.port, last_event_id)

    def stop(self):
        if self.process.poll() is None:
            self.process.send_signal(signal.SIGTERM)
            self.process.wait(timeout=10)
        self.dir.cleanup()


def settings_of(room, key):
    """An event condition: the room's settings event telling `key`."""
    return lambda e: e["event"] == "settings" and e["data"]["room"] == room and key in e["data"]["settings"]


venue = sims = drop_port = None


def setUpModule():
    global venue, sims, drop_port
    # Room A with a second line, as another program reaches it; room Drop on a
    # processor of its own, to be stopped and started again on the same port.
    shared, ports = start_sim("--tcp", "0", "--count", "1", "--second-line")
    dropped, drop_ports = start_sim("--tcp", "0")
    sims = {"shared": shared, "drop": dropped, "second": ports[0][1]}
    drop_port = drop_ports[0][0]
    venue = Venue(f"[A]\nport = {ports[0][0]}\n\n[Drop]\nport = {drop_port}\n")
    wait_for("both rooms on line", lambda: all(r["online"] for r in venue.rooms().values()))
    wait_for("the synchronisation", lambda: all(None not in r["masters"] for r in venue.rooms().values()))


def tearDownModule():
    venue.stop()
    for sim in (sims["shared"], sims["drop"]):
        stop_process(sim)


class Stream_(unittest.TestCase):
    def setUp(self):
        self.stream = venue.stream()
        self.state = self.stream.next()

    def tearDown(self):
        self.stream.close()

    def test_first_event_is_the_full_state(self):
        self.assertEqual(self.stream.response.getheader("Content-Type"), "text/event-stream")
        self.assertEqual(self.state["event"], "state")
        rooms = self.state["data"]["rooms"]
        self.assertEqual([r["name"] for r in rooms], ["A", "Drop"])
        listed = venue.get("/api/v1/rooms")
        self.assertEqual([set(r) for r in rooms], [set(r) for r in listed])
        self.assertEqual([r["port"] for r in rooms], [r["port"] for r in listed])

    def test_patch_shows_as_events(self):
        venue.patch("A", {"Music0.3": 6, "VOL0": 33})

        def told(seen):
            """A's new Music0.3 and its summary with the change, in whichever order."""
            setting = [e for e in seen if settings_of("A", "Music0.3")(e)]
            summary = [e for e in seen if e["event"] == "room" and e["data"]["last_change"] and
                       "Music0.3 = 6" in e["data"]["last_change"]["what"]]
            return setting and summary and (setting[-1], summary[-1])

        seen = self.stream.until("of A's change", lambda e, seen: told(seen))
        setting, summary = told(seen)
        self.assertEqual(setting["data"]["settings"]["Music0.3"], 6)
        self.assertEqual(summary["data"]["masters"][0], 33)
        # Each event's id is the next one.
        numbers = [number(self.state["id"])] + [number(e["id"]) for e in seen]
        self.assertEqual(numbers, list(range(numbers[0], numbers[0] + len(numbers))))

    def test_change_behind_the_programs_back(self):
        host, port = sims["second"].removeprefix("tcp://").rsplit(":", 1)
        value = 3 if venue.get("/api/v1/rooms/A")["settings"]["Music0.3"]["processor"] != 3 else 4
        with socket.create_connection((host, int(port)), timeout=TIMEOUT) as line:
            # OpSet of MUSIC1's setting 3, as another program writes it.
            line.sendall(bytes([0xCD, 0x02, 0x00, 0x00, 0x03, value]))
            self.assertEqual(line.recv(1), b"\x33")
        seen = self.stream.until("of the value written behind", lambda e: settings_of("A", "Music0.3")(e) and e[
            "data"]["settings"]["Music0.3"] == value)
        self.assertEqual(seen[-1]["data"]["room"], "A")

    def test_the_watch_finding_nothing_new_tells_nothing(self):
        def all_known(name):
            return all(v["processor"] is not None for v in venue.get("/api/v1/rooms/" + name)["settings"].values())

        wait_for("every setting known", lambda: all_known("A") and all_known("Drop"))
        self.stream.close()
        stream = venue.stream()
        try:
            stream.next()
            # Several rounds of the watch, every answer the same as before, then a marker.
            time.sleep(1.5)
            marker = 1 if venue.get("/api/v1/rooms/A")["settings"]["Music5.3"]["processor"] != 1 else 2
            venue.patch("A", {"Music5.3": marker})
            seen = stream.until("of the marker", lambda e: settings_of("A", "Music5.3")(e) and e["data"][
                "settings"] == {"Music5.3": marker})
            self.assertEqual([e for e in seen if e["event"] == "settings"], seen[-1:])
            self.assertTrue(all(e["data"]["name"] == "A" for e in seen if e["event"] == "room"), seen)
        finally:
            stream.close()

    def test_resume_gets_exactly_the_missed_events(self):
        last_seen = self.state["id"]
        self.stream.close()
        watcher = venue.stream()
        watcher.next()
        venue.patch("A", {"Music0.3": 9})
        venue.patch("A", {"Music0.3": 11})
        missed = watcher.until("of the second write", lambda e: settings_of("A", "Music0.3")(e) and e["data"][
            "settings"]["Music0.3"] == 11)
        watcher.close()
        missed = [e for e in missed if number(e["id"]) > number(last_seen)]
        resumed = venue.stream(last_seen)
        try:
            got = [resumed.next() for _ in missed]
            self.assertEqual(got, missed)
        finally:
            resumed.close()

    def test_an_id_gone_or_foreign_gets_the_full_state(self):
        epoch = self.state["id"].rsplit("-", 1)[0]
        beyond = f"{epoch}-{number(self.state['id']) + 1000}"
        for last_event_id in ("0-1", "nonsense", beyond, f"{epoch}x-1"):
            resumed = venue.stream(last_event_id)
            try:
                first = resumed.next()
                self.assertEqual(first["event"], "state", last_event_id)
                self.assertEqual(first["data"]["rooms"][0]["name"], "A")
            finally:
                resumed.close()

    def test_other_methods_are_refused(self):
        status, headers, body = venue.request("POST", "/api/v1/events")
        self.assertEqual(status, 405, body)
        self.assertIn("GET", headers["Allow"])


class ManyStreams(unittest.TestCase):
    def test_streams_beyond_the_limit_are_refused_and_requests_still_served(self):
        # Each stream holds one of the server's 256 workers, and at most half of them are
        # given to streams: without a limit these would hold them all, and the request
        # after them would never be answered.
        streams = []
        try:
            for _ in range(MAX_STREAMS + 32):
                streams.append(venue.stream())
            accepted = [s for s in streams if s.response.status == 200]
            refused = [s for s in streams if s.response.status != 200]
            # Streams closed by the tests before may not have been noticed yet.
            self.assertTrue(0 < len(accepted) <= MAX_STREAMS, len(accepted))
            for stream in accepted:
                self.assertEqual(stream.next()["event"], "state")
            for stream in refused:
                self.assertEqual(stream.response.status, 503)
                self.assertEqual(stream.response.getheader("Retry-After"), "5")
                self.assertIn("error", json.loads(stream.response.read()))
            self.assertEqual(len(venue.rooms()), 2)
        finally:
            for stream in streams:
                stream.close()
            self.settle()

    @staticmethod
    def settle():
        """The server notices a stream closed by its client when it next writes to it:
        events are made until streams are taken again, four at once."""
        values = iter(range(1, 1000))

        def taken():
            venue.patch("A", {"Music1.3": next(values) % 20})
            streams = [venue.stream() for _ in range(4)]
            for stream in streams:
                stream.close()
            return all(stream.response.status == 200 for stream in streams)

        wait_for("streams taken again", taken)


class LostRoom(unittest.TestCase):
    def test_offline_then_online_again(self):
        stream = venue.stream()
        try:
            stream.next()
            stop_process(sims["drop"])
            seen = stream.until("of Drop off line", lambda e: e["event"] == "room" and e["data"]["name"] == "Drop" and
                                not e["data"]["online"])
            sims["drop"], _ = start_sim("--tcp", drop_port.rsplit(":", 1)[1])
            seen += stream.until("of Drop on line", lambda e: e["event"] == "room" and e["data"]["name"] == "Drop" and
                                 e["data"]["online"])
        finally:
            stream.close()
        lines = [line for line in venue.audit_lines() if line["room"] == "Drop"]
        self.assertEqual([line["event"] for line in lines], ["online", "offline", "online"])
        self.assertEqual(lines[1]["port"], drop_port)


class Audit(unittest.TestCase):
    def test_a_write_is_a_line(self):
        before = venue.get("/api/v1/rooms/A")["settings"]["Mic0.2"]["processor"]
        new = 5 if before != 5 else 6
        venue.patch("A", {"Mic0.2": new, "MusicMode": "MUSIC2"})
        venue.patch("A", {"MusicMode": "MUSIC1"})
        writes = [line for line in venue.audit_lines() if line["event"] == "write"]
        mic = [line for line in writes if line["key"] == "Mic0.2"][-1]
        self.assertEqual(mic, dict(mic, token=None, client="127.0.0.1", room="A", old=before, new=new,
                                   acknowledged=True, outcome="acknowledged"))
        self.assertRegex(mic["time"], r"^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z$")
        modes = [(line["old"], line["new"]) for line in writes if line["key"] == "MusicMode"][-2:]
        self.assertEqual(modes, [("MUSIC1", "MUSIC2"), ("MUSIC2", "MUSIC1")])
        self.assertEqual(venue.get("/healthz")["audit"], {"ok": True, "file": venue.audit, "lost": 0,
                                                           "error": None})

    def test_a_full_disk_is_told_and_the_service_goes_on(self):
        sim, ports = start_sim("--tcp", "0")
        full = Venue(f"[Full]\nport = {ports[0][0]}\n", audit="/dev/full")
        try:
            # The room's online line cannot be written.
            health = wait_for("the lost line", lambda: full.get("/healthz")["audit"]["lost"] >= 1 and full.get(
                "/healthz"))
            self.assertTrue(health["ok"])
            self.assertIs(health["audit"]["ok"], False)
            self.assertEqual(health["audit"]["file"], "/dev/full")
            self.assertTrue(health["audit"]["error"])
            self.assertTrue(full.rooms()["Full"]["online"])
            # Every event since the start: the audit event among them.
            stream = full.stream()
            epoch = stream.next()["id"].rsplit("-", 1)[0]
            stream.close()
            stream = full.stream(epoch + "-0")
            try:
                seen = stream.until("of the audit file", lambda e: e["event"] == "audit")
                self.assertIs(seen[-1]["data"]["ok"], False)
            finally:
                stream.close()
            wait_for("the synchronisation", lambda: None not in full.rooms()["Full"]["masters"])
            full.patch("Full", {"Music0.3": 2})
            self.assertGreaterEqual(full.get("/healthz")["audit"]["lost"], 2)
        finally:
            full.stop()
            stop_process(sim)

    def test_an_audit_file_that_cannot_be_opened_is_refused(self):
        done = subprocess.run([VENUE, "--rooms", venue.rooms_file, "--audit", "/nonexistent/dir/audit.jsonl"],
                              capture_output=True, text=True, timeout=30)
        self.assertEqual(done.returncode, 2)
        self.assertIn("/nonexistent/dir/audit.jsonl", done.stderr)


class Stopping(unittest.TestCase):
    """Last: it stops the venue."""

    def test_stops_promptly_with_streams_open(self):
        streams = [venue.stream() for _ in range(4)]
        for stream in streams:
            self.assertEqual(stream.next()["event"], "state")
        started = time.monotonic()
        venue.process.send_signal(signal.SIGTERM)
        self.assertEqual(venue.process.wait(timeout=10), 0)
        # A stream's connection left waiting for a next request held the stop for the
        # server's keep-alive time, 5 s.
        self.assertLess(time.monotonic() - started, 3)
        for stream in streams:
            # Whatever came last, the stream has ended.
            while stream.next(timeout=10) is not None:
                pass
            stream.close()


if __name__ == "__main__":
    loader = unittest.TestLoader()
    suite = unittest.TestSuite(loader.loadTestsFromTestCase(case) for case in (Stream_, ManyStreams, LostRoom, Audit, Stopping))
    result = unittest.TextTestRunner(verbosity=2).run(suite)
    sys.exit(0 if result.wasSuccessful() else 1)
