#!/usr/bin/env python3
"""ktv-venue driven as its users drive it: over HTTP, with Python's own client, against
rooms of ktv-sim on loopback TCP ports.

usage: test_venue_api.py KTV-VENUE KTV-SIM
"""

import datetime
import http.client
import json
import os
import signal
import socket
import subprocess
import sys
import tempfile
import threading
import time
import unittest
import urllib.parse

import openapi_check

VENUE, SIM = sys.argv[1], sys.argv[2]
CHINESE = "302 大包"  # a room name with a space
ROOM_COUNT = 4
# The watch starts a burst of reads every 2 ms here: a round takes a second or two.
WATCH_INTERVAL = "2"
WRITE_OPS = ("00", "02")  # OpStore, OpSet


def closed_port():
    """A loopback port nothing listens on (the system gave it, it is closed again)."""
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def wait_for(what, condition, timeout=30.0):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        value = condition()
        if value:
            return value
        time.sleep(0.1)
    raise AssertionError("timed out waiting for " + what)


def start_sim(*args):
    """ktv-sim with `args` on loopback TCP ports, ended with this script; (process, its ports)."""
    sim = subprocess.Popen([SIM, "--tcp", "0", "--parent", str(os.getpid()), *args], stdout=subprocess.PIPE,
                           text=True)
    count = int(args[args.index("--count") + 1]) if "--count" in args else 1
    return sim, [sim.stdout.readline().strip() for _ in range(count)]


def write_reference(path):
    """A reference that differs from the factory settings in one setting of the current
    music mode (which the synchronisation writes on connecting): the factory settings as
    a processor saves them, with that one changed."""
    maker, _ = start_sim("--save", path)
    maker.terminate()
    maker.wait(timeout=10)
    with open(path, encoding="ascii", newline="") as f:
        text = f.read()
    assert "\r\nMusic0.3=10\r\n" in text
    with open(path, "w", encoding="ascii", newline="") as f:
        f.write(text.replace("\r\nMusic0.3=10\r\n", "\r\nMusic0.3=14\r\n"))


class Venue:
    """ktv-venue over the rooms of `rooms` (the rooms file's text), with ktv-sim
    `sim_args` serving their processors; `rooms` is called with the simulator's ports."""

    def __init__(self, sim_args, rooms, watch_interval):
        self.dir = tempfile.TemporaryDirectory()
        d = self.dir.name
        self.sim, self.ports = start_sim(*sim_args, "--trace", os.path.join(d, "trace.txt"))
        self.traces = [os.path.join(d, "trace.txt")] + [os.path.join(d, f"trace-{n}.txt")
                                                        for n in range(2, len(self.ports) + 1)]
        write_reference(os.path.join(d, "ref.txt"))
        self.rooms_file = os.path.join(d, "rooms.ini")
        with open(self.rooms_file, "w", encoding="utf-8") as f:
            f.write(rooms(self.ports))
        self.process = subprocess.Popen([VENUE, "--rooms", self.rooms_file, "--listen", "127.0.0.1:0",
                                         "--watch-interval", watch_interval],
                                        stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        line = self.process.stdout.readline().strip()
        assert line.startswith("listening on http://127.0.0.1:"), line
        self.port = int(line.rsplit(":", 1)[1])

    def request(self, method, path, body=None, raw=None):
        """(status, headers, decoded JSON or None)"""
        return openapi_check.request(self.port, method, path, body, raw)

    def get(self, path):
        status, _, body = self.request("GET", path)
        assert status == 200, (path, status, body)
        return body

    def rooms(self):
        return {room["name"]: room for room in self.get("/api/v1/rooms")}

    def stop(self):
        if self.process.poll() is None:
            self.process.send_signal(signal.SIGTERM)
            try:
                self.process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.process.kill()  # stuck: the test has failed already
                self.process.wait()
        self.sim.terminate()
        self.sim.wait(timeout=10)
        self.dir.cleanup()


def room_path(name, suffix=""):
    return "/api/v1/rooms/" + urllib.parse.quote(name, safe="") + suffix


def written_frames(trace):
    """The frames of a trace file that write a setting."""
    with open(trace, encoding="ascii") as f:
        return [line.strip() for line in f if line.split()[1:2] and line.split()[1] in WRITE_OPS]


venue = None


def setUpModule():
    global venue
    venue = Venue(("--count", "3"), lambda ports: f"[{CHINESE}]\nport = {ports[0]}\n\n"
                                                  f"[Ref]\nport = {ports[1]}\nreference = ref.txt\n\n"
                                                  f"[C]\nport = {ports[2]}\n\n"
                                                  f"[Gone]\nport = tcp://127.0.0.1:{closed_port()}\n", WATCH_INTERVAL)
    wait_for("three rooms on line", lambda: sum(r["online"] for r in venue.rooms().values()) == 3)
    # The synchronisation or the watch has ended once the master volumes are known.
    wait_for("the master volumes", lambda: all(
        None not in r["masters"] for r in venue.rooms().values() if r["online"]))


def tearDownModule():
    venue.stop()


class Reading(unittest.TestCase):
    def test_health(self):
        self.assertEqual(venue.get("/healthz"), {"ok": True})

    def test_rooms_list_every_room_in_file_order(self):
        rooms = venue.get("/api/v1/rooms")
        self.assertEqual([r["name"] for r in rooms], [CHINESE, "Ref", "C", "Gone"])
        for room in rooms:
            self.assertEqual(set(room), {"name", "port", "online", "since", "in_step", "differences", "masters",
                                         "mute", "modes", "last_change"})
            datetime.datetime.fromisoformat(room["since"].replace("Z", "+00:00"))
            self.assertEqual(len(room["masters"]), 3)
            self.assertEqual(set(room["modes"]), {"music", "mic", "effect"})
        by_name = {r["name"]: r for r in rooms}
        self.assertEqual(by_name["Ref"]["port"], venue.ports[1])
        self.assertTrue(by_name[CHINESE]["online"])
        gone = by_name["Gone"]
        self.assertFalse(gone["online"])
        self.assertEqual(gone["masters"], [None, None, None])
        self.assertIsNone(gone["mute"])
        # Without a reference nothing is compared.
        self.assertIsNone(by_name["C"]["in_step"])
        self.assertIsNone(by_name["C"]["differences"])
        self.assertEqual(by_name["C"]["modes"], {"music": "MUSIC1", "mic": "MIC1", "effect": "KTV1"})
        for name in (CHINESE, "Ref", "C"):
            self.assertTrue(all(isinstance(v, int) for v in by_name[name]["masters"]), by_name[name])
            self.assertIs(by_name[name]["mute"], False)

    def test_room_by_its_chinese_name(self):
        room = venue.get(room_path(CHINESE))
        self.assertEqual(room["name"], CHINESE)
        settings = room["settings"]
        # 211 preset keys ("Type" aside) and the three master volumes.
        self.assertEqual(len(settings), 214)
        for key in ("Music0.3", "Mic5.8", "Eff1.9", "INPUTSELECT", "MUTE", "LOCK", "VOL2.2", "VOL0"):
            self.assertEqual(set(settings[key]), {"processor", "reference"}, key)
            self.assertIsNone(settings[key]["reference"], key)
        # The watch has read the processor's values.
        self.assertEqual(settings["Music0.3"]["processor"], 10)

    def test_reference_is_written_on_connecting_and_compared(self):
        room = venue.get(room_path("Ref"))
        self.assertEqual(room["settings"]["Music0.3"], {"processor": 14, "reference": 14})
        self.assertEqual(room["settings"]["Music1.3"]["reference"], 10)
        self.assertIsNone(room["settings"]["VOL1"]["reference"])  # no preset holds a master volume
        self.assertEqual(room["differences"], 0)
        # Once the watch has read every setting, the room holds its reference whole.
        wait_for("a round of the watch", lambda: venue.get(room_path("Ref"))["in_step"] is True)


class Refusals(unittest.TestCase):
    def assert_error(self, status, expected, body):
        self.assertEqual(status, expected, body)
        self.assertIsInstance(body, dict)
        self.assertIsInstance(body.get("error"), str)

    def test_unknown_room_and_route(self):
        for method, path in (("GET", room_path("Nobody")), ("PATCH", room_path("Nobody", "/settings")),
                             ("GET", "/api/v1/nothing"), ("GET", "/"), ("GET", room_path("C", "/other")),
                             ("GET", "/api/v2/rooms")):
            status, _, body = venue.request(method, path, body={} if method == "PATCH" else None)
            self.assert_error(status, 404, body)

    def test_wrong_method(self):
        for method, path, allowed in (("POST", "/api/v1/rooms", "GET"), ("DELETE", room_path("C"), "GET"),
                                      ("GET", room_path("C", "/settings"), "PATCH"),
                                      ("PUT", room_path("C", "/settings"), "PATCH"), ("POST", "/healthz", "GET")):
            status, headers, body = venue.request(method, path, raw=b"")
            self.assert_error(status, 405, body)
            self.assertIn(allowed, headers["Allow"])

    def test_bad_json(self):
        for raw in (b"{bad", b"", b"[1, 2]", b"12", b"{}", "{\"Music0.3\": 1".encode()):
            status, _, body = venue.request("PATCH", room_path("C", "/settings"), raw=raw)
            self.assert_error(status, 400, body)

    def test_body_too_large(self):
        raw = b"{\"Music0.3\": 1" + b" " * (1024 * 1024) + b"}"
        status, _, body = venue.request("PATCH", room_path("C", "/settings"), raw=raw)
        self.assert_error(status, 413, body)

    def test_bad_key_or_value_writes_nothing(self):
        before = written_frames(venue.traces[2])
        cases = (({"Music0.3": 12, "Nope": 1}, "Nope", None), ({"Music0.3": 21}, "Music0.3", "0..20"),
                 ({"Music0.3": 12, "Mic0.0": 1.5}, "Mic0.0", "0..20"), ({"MUTE": "on"}, "MUTE", "0 or 1"),
                 ({"MusicMode": "MUSIC7", "VOL0": 3}, "MusicMode", "MUSIC6"),
                 ({"VOL0": 81}, "VOL0", "0..80"), ({"Type": "x"}, "Type", None))
        for request, key, takes in cases:
            status, _, body = venue.request("PATCH", room_path("C", "/settings"), body=request)
            self.assert_error(status, 422, body)
            self.assertEqual(body["key"], key)
            if takes:
                self.assertIn(takes, body["takes"])
        # A write would have gone out at once.
        time.sleep(0.3)
        self.assertEqual(written_frames(venue.traces[2]), before)

    def test_offline_room(self):
        status, _, body = venue.request("PATCH", room_path("Gone", "/settings"), body={"Music0.3": 3})
        self.assert_error(status, 409, body)
        self.assertEqual(body["room"], "Gone")


class Writing(unittest.TestCase):
    def test_mute_and_volume_verbs(self):
        def verb(name, body):
            return venue.request("POST", room_path(CHINESE, "/" + name), body=body)

        for name, body, results in (("mute", {"on": True}, {"MUTE": "acknowledged"}),
                                    ("volume", {"group": "mic", "value": 40}, {"VOL1": "acknowledged"}),
                                    ("volume", {"group": "mic", "step": -2}, {"VOL1": "acknowledged"}),
                                    ("volume", {"step": 1}, {"VOL0": "acknowledged"})):
            status, _, answer = verb(name, body)
            self.assertEqual((status, answer["results"]), (200, results), (name, body))
        room = venue.rooms()[CHINESE]
        self.assertIs(room["mute"], True)
        self.assertEqual(room["masters"][1], 38)
        masters = room["masters"]
        for name, body, key in (("mute", {"on": "yes"}, "on"), ("mute", {}, "on"),
                                ("volume", {"group": "bass", "step": 1}, "group"),
                                ("volume", {"step": 1, "value": 3}, "step"), ("volume", {"step": 0.5}, "step"),
                                ("volume", {"value": 1000}, "VOL0")):
            status, _, answer = verb(name, body)
            self.assertEqual((status, answer["key"]), (422, key), (name, body, answer))
        self.assertEqual(venue.rooms()[CHINESE]["masters"], masters)
        self.assertEqual(verb("mute", {"on": False})[2]["results"], {"MUTE": "acknowledged"})

    def test_patch_reaches_the_processor(self):
        before = len(written_frames(venue.traces[0]))
        status, _, body = venue.request("PATCH", room_path(CHINESE, "/settings"), body={
            "Music0.3": 12, "Music2.3": 7, "VOL0": 40, "EX": True, "MicMode": "MIC2", "VOL1.1": 70})
        self.assertEqual(status, 200, body)
        self.assertEqual(body["room"], CHINESE)
        self.assertEqual(body["results"], {key: "acknowledged" for key in
                                           ("Music0.3", "Music2.3", "VOL0", "EX", "MicMode", "VOL1.1")})
        frames = written_frames(venue.traces[0])[before:]
        # The current music mode live; MUSIC3 as the upload writes it, the current mode
        # staying MUSIC1; the master volume, EXCITER, the power-on limit; then MIC2 whole.
        self.assertIn("CD 02 00 00 03 0C", frames)
        self.assertIn("CD 00 00 02 03 07", frames)
        self.assertNotIn("CD 02 00 02 03 07", frames)
        self.assertIn("CD 02 06 00 00 28", frames)
        self.assertIn("CD 02 0A 00 00 01", frames)
        self.assertIn("CD 00 05 00 01 46", frames)
        self.assertEqual(len([f for f in frames if f.startswith("CD 02 01 01 ")]), 9)

        room = venue.get(room_path(CHINESE))
        self.assertEqual(room["settings"]["Music0.3"]["processor"], 12)
        self.assertEqual(room["settings"]["Music2.3"]["processor"], 7)
        self.assertEqual(room["settings"]["VOL0"]["processor"], 40)
        self.assertEqual(room["masters"][0], 40)
        self.assertEqual(room["modes"], {"music": "MUSIC1", "mic": "MIC2", "effect": "KTV1"})
        change = room["last_change"]
        self.assertEqual(change["by"], "127.0.0.1")
        self.assertIn("Music0.3 = 12", change["what"])
        self.assertIn("MicMode = MIC2", change["what"])
        datetime.datetime.fromisoformat(change["time"].replace("Z", "+00:00"))

    def test_patch_away_from_the_reference_counts_a_difference(self):
        wait_for("a round of the watch", lambda: venue.get(room_path("Ref"))["in_step"] is True)
        status, _, body = venue.request("PATCH", room_path("Ref", "/settings"), body={"Music0.3": 5})
        self.assertEqual(body["results"], {"Music0.3": "acknowledged"}, body)
        room = venue.get(room_path("Ref"))
        self.assertEqual(room["differences"], 1)
        self.assertIs(room["in_step"], False)
        self.assertEqual(room["settings"]["Music0.3"], {"processor": 5, "reference": 14})
        venue.request("PATCH", room_path("Ref", "/settings"), body={"Music0.3": 14})
        self.assertEqual(venue.get(room_path("Ref"))["differences"], 0)

    def test_many_clients_at_once(self):
        results = []

        def client():
            results.append(venue.request("GET", "/api/v1/rooms")[0])

        threads = [threading.Thread(target=client) for _ in range(80)]
        for t in threads:
            t.start()
        for t in threads:
            t.join()
        self.assertEqual(results, [200] * 80)


class LostLink(unittest.TestCase):
    """A processor that falls silent once it has connected: a write to it ends "link lost",
    and the room goes off line."""

    @classmethod
    def setUpClass(cls):
        # It answers the identify; nothing else is sent to a room without a reference on
        # connecting, and the watch waits an hour.
        cls.venue = Venue(("--silent-after", "1"), lambda ports: f"[Quiet]\nport = {ports[0]}\n", "3600000")
        wait_for("the room on line", lambda: cls.venue.rooms()["Quiet"]["online"])

    @classmethod
    def tearDownClass(cls):
        cls.venue.stop()

    def test_write_to_a_silent_processor(self):
        since = self.venue.rooms()["Quiet"]["since"]
        status, _, body = self.venue.request("PATCH", room_path("Quiet", "/settings"),
                                             body={"Music0.3": 3, "Music1.3": 4})
        self.assertEqual(status, 200, body)
        self.assertEqual(body["results"], {"Music0.3": "link lost", "Music1.3": "link lost"})
        room = self.venue.rooms()["Quiet"]
        self.assertFalse(room["online"])
        self.assertGreater(room["since"], since)
        self.assertIsNone(room["last_change"])  # nothing was acknowledged


class CommandLine(unittest.TestCase):
    def run_venue(self, *args):
        return subprocess.run([VENUE, *args], capture_output=True, text=True, timeout=30)

    def test_bad_rooms_file_names_its_line(self):
        with tempfile.TemporaryDirectory() as d:
            path = os.path.join(d, "rooms.ini")
            with open(path, "w", encoding="utf-8") as f:
                f.write("[A]\nport = COM1\n\n[B]\nreference = nowhere.txt\nport = COM2\n")
            done = self.run_venue("--rooms", path, "--listen", "127.0.0.1:0")
            self.assertEqual(done.returncode, 2)
            self.assertIn(path + ":5: ", done.stderr)
            self.assertIn("nowhere.txt", done.stderr)
            self.assertEqual(done.stdout, "")

    def test_refusals_of_the_command_line(self):
        for args in ((), ("--rooms",), ("--rooms", venue.rooms_file, "--listen", "127.0.0.1"),
                     ("--rooms", venue.rooms_file, "--tokens", "t.txt")):
            done = self.run_venue(*args)
            self.assertEqual(done.returncode, 2, args)
            self.assertTrue(done.stderr.startswith("ktv-venue: "), done.stderr)


    def test_listens_on_ipv6_loopback(self):
        with tempfile.TemporaryDirectory() as d:
            path = os.path.join(d, "rooms.ini")
            with open(path, "w", encoding="utf-8") as f:
                f.write(f"[Gone]\nport = tcp://127.0.0.1:{closed_port()}\n")
            process = subprocess.Popen([VENUE, "--rooms", path, "--listen", "[::1]:0"], stdout=subprocess.PIPE,
                                       text=True)
            try:
                line = process.stdout.readline().strip()
                self.assertTrue(line.startswith("listening on http://[::1]:"), line)
                connection = http.client.HTTPConnection("::1", int(line.rsplit(":", 1)[1]), timeout=10)
                connection.request("GET", "/healthz")
                self.assertEqual(connection.getresponse().status, 200)
            finally:
                process.terminate()
                self.assertEqual(process.wait(timeout=10), 0)


class NoReference(unittest.TestCase):
    def test_room_keeps_what_its_processor_holds(self):
        """A room without a reference is written nothing on connecting, and takes the master
        volumes its processor plays, also when another program changes them."""
        with tempfile.TemporaryDirectory() as d:
            tuned = os.path.join(d, "tuned.txt")
            write_reference(tuned)  # Music0.3 = 14 where the factory settings have 10
            room = Venue(("--second-line", "--load", tuned),
                         lambda ports: f"[Tuned]\nport = {ports[0].split()[0]}\n", WATCH_INTERVAL)
        try:
            wait_for("the master volumes", lambda: None not in room.rooms()["Tuned"]["masters"])
            settings = room.get(room_path("Tuned"))["settings"]
            self.assertEqual(settings["Music0.3"]["processor"], 14)
            self.assertEqual(written_frames(room.traces[0]), [])
            # Another program sets master volume 0 to 30 through the processor's second line.
            host, port = room.ports[0].split()[1][len("tcp://"):].rsplit(":", 1)
            with socket.create_connection((host, int(port)), timeout=10) as other:
                other.sendall(bytes([0xCD, 0x02, 0x06, 0x00, 0x00, 30]))
                self.assertEqual(other.recv(1), b"\x33")
            wait_for("the new volume", lambda: room.rooms()["Tuned"]["masters"][0] == 30)
            time.sleep(0.5)  # rounds of the watch: nothing writes the old volume back
            self.assertEqual(written_frames(room.traces[0]), [])
            self.assertEqual(room.rooms()["Tuned"]["masters"][0], 30)
        finally:
            room.stop()


class Stopping(unittest.TestCase):
    """Last: it stops the venue."""

    def test_stops_while_a_write_waits_for_its_answer(self):
        # Mute off: the processor takes 1.5 s before it acknowledges it.
        outcome = {}

        def write():
            try:
                outcome["status"] = venue.request("PATCH", room_path("C", "/settings"), body={"MUTE": False})[0]
            except (ConnectionError, http.client.HTTPException) as error:
                outcome["error"] = error

        writer = threading.Thread(target=write)
        writer.start()
        time.sleep(0.4)
        started = time.monotonic()
        venue.process.send_signal(signal.SIGTERM)
        self.assertEqual(venue.process.wait(timeout=10), 0)
        self.assertLess(time.monotonic() - started, 5)
        writer.join(timeout=10)
        self.assertFalse(writer.is_alive())
        # The write was still waiting for its acknowledge: the service's refusal, or no
        # answer at all when the request had not reached it yet.
        self.assertEqual(outcome.get("status", 503), 503, outcome)


if __name__ == "__main__":
    # In this order: the stop comes last.
    loader = unittest.TestLoader()
    suite = unittest.TestSuite(loader.loadTestsFromTestCase(case)
                               for case in (Reading, Refusals, Writing, LostLink, CommandLine, NoReference, Stopping))
    result = unittest.TextTestRunner(verbosity=2).run(suite)
    sys.exit(0 if result.wasSuccessful() else 1)
