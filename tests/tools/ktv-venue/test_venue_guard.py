#!/usr/bin/env python3
"""ktv-venue's guard, driven over HTTP on loopback: the tokens and their scopes, the
rooms' guest limits, the refusals of hostile requests and of unsafe command lines.

usage: test_venue_guard.py KTV-VENUE KTV-SIM
"""

import http.client
import json
import os
import signal
import socket
import subprocess
import sys
import tempfile
import time
import unittest

import openapi_check
from test_venue_api import closed_port, room_path, start_sim, wait_for, written_frames

VENUE, SIM = sys.argv[1], sys.argv[2]
SECRETS = {"viewer": "view-9f3c1d77a2e0", "till": "till-58be0c4d19aa", "boss": "boss-c0ffee5eed00"}
TOKENS = (f"[viewer]\ntoken = {SECRETS['viewer']}\nscope = read\n\n"
          f"[till]\ntoken = {SECRETS['till']}\nscope = operate\nrooms = A\n\n"
          f"[boss]\ntoken = {SECRETS['boss']}\nscope = admin\n")
# Room A lets a guest write these keys only, its music master volume up to 40.
GUEST = "guest.keys = VOL0, VOL1, MUTE, Music0.3\nguest.VOL0 = 0..40\n"
OLD_WORKERS = 64  # the server's pool before it grew: a stalled client held one each
READ_TIMEOUT = 5  # GuardedServer::ReadTimeout
REQUEST_DEADLINE = 10  # GuardedServer::RequestDeadline
MAX_CONNECTIONS = 64  # RequestGuard::MaxConnectionsPerAddress
MAX_FAILURES = 10  # FailureLimiter::MaxFailures


def write_file(path, text, mode=0o600):
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)
    os.chmod(path, mode)


class GuardedVenue:
    """ktv-venue with a tokens file over `rooms` (called with ktv-sim's ports)."""

    def __init__(self, rooms, sim_count=0, extra=()):
        self.dir = tempfile.TemporaryDirectory()
        d = self.dir.name
        self.sim, self.ports = (start_sim("--count", str(sim_count), "--trace", os.path.join(d, "trace.txt"))
                                if sim_count else (None, []))
        self.traces = [os.path.join(d, "trace.txt")] + [os.path.join(d, f"trace-{n}.txt")
                                                        for n in range(2, sim_count + 1)]
        write_file(os.path.join(d, "rooms.ini"), rooms(self.ports))
        write_file(os.path.join(d, "tokens.ini"), TOKENS)
        self.process = subprocess.Popen([VENUE, "--rooms", os.path.join(d, "rooms.ini"), "--listen", "127.0.0.1:0",
                                         "--tokens", os.path.join(d, "tokens.ini"), "--watch-interval", "2",
                                         *extra], stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        line = self.process.stdout.readline().strip()
        assert line.startswith("listening on http://127.0.0.1:"), (line, self.process.stderr.read())
        self.port = int(line.rsplit(":", 1)[1])

    def request(self, method, path, token=None, body=None, raw=None, headers=None):
        """(status, headers, decoded JSON or None); `token` names a token of TOKENS, or is a
        secret itself."""
        sent = dict(headers or {})
        if token:
            sent["Authorization"] = "Bearer " + SECRETS.get(token, token)
        return openapi_check.request(self.port, method, path, body, raw, sent)

    def stop(self):
        if self.process.poll() is None:
            self.process.send_signal(signal.SIGTERM)
            self.process.wait(timeout=10)
        self.process.stdout.close()
        self.process.stderr.close()
        if self.sim:
            self.sim.terminate()
            self.sim.wait(timeout=10)
        self.dir.cleanup()


venue = None
audit_dir = None


def setUpModule():
    global venue, audit_dir
    audit_dir = tempfile.TemporaryDirectory()
    venue = GuardedVenue(lambda ports: f"[A]\nport = {ports[0]}\n{GUEST}\n[B]\nport = {ports[1]}\n", sim_count=2,
                         extra=("--audit", os.path.join(audit_dir.name, "audit.jsonl")))
    wait_for("both rooms on line", lambda: all(
        r["online"] and None not in r["masters"] for r in venue.request("GET", "/api/v1/rooms", "boss")[2]))


def tearDownModule():
    venue.stop()
    audit_dir.cleanup()


class Tokens(unittest.TestCase):
    def assert_refused(self, status, headers, body, expected):
        self.assertEqual(status, expected, body)
        self.assertIsInstance(body["error"], str)
        if expected == 401:
            self.assertEqual(headers["WWW-Authenticate"], "Bearer")

    def test_missing_wrong_or_misplaced_token_is_401(self):
        secret = SECRETS["boss"]
        for path, headers in (("/api/v1/rooms", {}), ("/api/v1/rooms", {"Authorization": "Bearer " + secret[:-1]}),
                              ("/api/v1/rooms", {"Authorization": "Bearer " + secret + "x"}),
                              ("/api/v1/rooms", {"Authorization": "Basic " + secret}),
                              ("/api/v1/rooms", {"Authorization": "Bearer"}),
                              (room_path("A"), {}),
                              ("/api/v1/rooms?access_token=" + secret, {}), ("/api/v1/rooms?token=" + secret, {})):
            status, got, body = venue.request("GET", path, headers=headers)
            self.assert_refused(status, got, body, 401)
            self.assertNotIn(secret[:8], json.dumps(body))

    def test_scheme_is_not_case_sensitive_and_health_is_open(self):
        self.assertEqual(venue.request("GET", "/api/v1/rooms", headers={
            "Authorization": "bearer " + SECRETS["viewer"]})[0], 200)
        self.assertEqual(venue.request("GET", "/healthz")[0], 200)

    def test_scopes_and_rooms(self):
        upload = "/api/v1/rooms/A/upload"
        # (token, method, path, body, status): 404 where the scope let a request through
        # to a route this version does not have.
        cases = (("viewer", "GET", "/api/v1/rooms", None, 200), ("viewer", "GET", room_path("B"), None, 200),
                 ("viewer", "PATCH", room_path("A", "/settings"), {"VOL0": 10}, 403),
                 ("till", "GET", room_path("B"), None, 200),
                 ("till", "PATCH", room_path("A", "/settings"), {"VOL0": 10}, 200),
                 ("till", "PATCH", room_path("B", "/settings"), {"VOL0": 10}, 403),
                 ("till", "POST", upload, {"preset": "other.txt"}, 403),
                 ("till", "POST", upload, {"preset": "reference"}, 404),
                 ("till", "DELETE", room_path("A"), None, 403),
                 ("boss", "POST", upload, {"preset": "other.txt"}, 404),
                 ("boss", "PATCH", room_path("B", "/settings"), {"VOL0": 10}, 200))
        for token, method, path, body, expected in cases:
            status, _, answer = venue.request(method, path, token, body=body)
            self.assertEqual(status, expected, (token, method, path, answer))
            if expected == 403:
                self.assertEqual(answer["token"], token)
        status, _, answer = venue.request("PATCH", room_path("B", "/settings"), "till", body={"VOL0": 10})
        self.assertEqual(answer["room"], "B")

    def test_loopback_is_never_held_back(self):
        for _ in range(MAX_FAILURES + 3):
            self.assertEqual(venue.request("GET", "/api/v1/rooms", "wrong-token-000000")[0], 401)
        self.assertEqual(venue.request("GET", "/api/v1/rooms", "viewer")[0], 200)


class GuestLimits(unittest.TestCase):
    def test_operate_is_bound_admin_is_not(self):
        before = written_frames(venue.traces[0])
        for body, key, field, expected in (({"VOL0": 41}, "VOL0", "takes", "0..40"),
                                           ({"VOL0": 20, "VOL1.1": 3}, "VOL1.1", "allowed", ["VOL0", "VOL1", "MUTE",
                                                                                            "Music0.3"]),
                                           ({"MusicMode": "MUSIC2"}, "MusicMode", "allowed", None)):
            status, _, answer = venue.request("PATCH", room_path("A", "/settings"), "till", body=body)
            self.assertEqual(status, 422, answer)
            self.assertEqual((answer["key"], answer["limit"]), (key, "guest"))
            if expected:
                self.assertEqual(answer[field], expected)
        time.sleep(0.3)  # a write would have gone out at once
        self.assertEqual(written_frames(venue.traces[0]), before)

        status, _, answer = venue.request("PATCH", room_path("A", "/settings"), "till", body={"VOL0": 40, "MUTE": 0})
        self.assertEqual((status, answer["results"]), (200, {"VOL0": "acknowledged", "MUTE": "acknowledged"}))
        self.assertEqual(venue.request("GET", room_path("A"), "viewer")[2]["last_change"]["by"], "till")
        with open(os.path.join(audit_dir.name, "audit.jsonl"), encoding="utf-8") as f:
            writes = [json.loads(line) for line in f if '"write"' in line]
        self.assertLessEqual({("VOL0", "till"), ("MUTE", "till")}, {(w["key"], w["token"]) for w in writes})
        status, _, answer = venue.request("PATCH", room_path("A", "/settings"), "boss",
                                          body={"VOL0": 60, "Music1.3": 4})
        self.assertEqual((status, answer["results"]), (200, {"VOL0": "acknowledged", "Music1.3": "acknowledged"}))
        self.assertEqual(venue.request("GET", room_path("A"), "viewer")[2]["settings"]["VOL0"]["processor"], 60)


    def test_verbs_are_bound_as_their_settings(self):
        def verb(name, token, body, room="A"):
            return venue.request("POST", room_path(room, "/" + name), token, body=body)

        status, _, answer = verb("volume", "till", {"value": 41})
        self.assertEqual((status, answer["key"], answer["limit"]), (422, "VOL0", "guest"))
        self.assertEqual(verb("volume", "till", {"value": 30})[2]["results"], {"VOL0": "acknowledged"})
        self.assertEqual(verb("volume", "till", {"group": "effect", "value": 3})[0], 422)  # VOL2 is not a guest's
        self.assertEqual(verb("mute", "viewer", {"on": True})[0], 403)
        self.assertEqual(verb("mute", "till", {"on": True}, room="B")[0], 403)  # not one of its rooms
        self.assertEqual(verb("volume", "boss", {"group": "effect", "value": 3})[2]["results"],
                         {"VOL2": "acknowledged"})


class HostileRequests(unittest.TestCase):
    def test_foreign_origin_is_refused_own_is_served(self):
        own = f"http://127.0.0.1:{venue.port}"
        for origin, path, expected in (("http://evil.example", "/api/v1/rooms", 403),
                                       ("http://evil.example", "/healthz", 403),
                                       ("null", "/api/v1/rooms", 403),
                                       (f"http://127.0.0.1:{venue.port + 1}", "/api/v1/rooms", 403),
                                       (f"https://127.0.0.1:{venue.port}", "/api/v1/rooms", 403),
                                       (own, "/api/v1/rooms", 200), (own.upper(), "/healthz", 200)):
            status, headers, body = venue.request("GET", path, "viewer", headers={"Origin": origin})
            self.assertEqual(status, expected, (origin, body))
            self.assertFalse([h for h in headers if h.lower().startswith("access-control-")], origin)

    def test_preflight_from_another_origin_gets_no_cors(self):
        status, headers, _ = venue.request("OPTIONS", "/api/v1/rooms", headers={
            "Origin": "http://evil.example", "Access-Control-Request-Method": "PATCH"})
        self.assertEqual(status, 403)
        self.assertFalse([h for h in headers if h.lower().startswith("access-control-")])

    def test_deep_nesting_is_refused_before_parsing(self):
        path = room_path("A", "/settings")
        status, _, body = venue.request("PATCH", path, "boss", raw=b"[" * 33 + b"]" * 33)
        self.assertEqual(status, 400, body)
        self.assertIn("32", body["error"])
        nested_value = b'{"Music0.3": ' + b"[" * 31 + b"]" * 31 + b"}"
        status, _, body = venue.request("PATCH", path, "boss", raw=nested_value)
        self.assertEqual((status, body["key"]), (422, "Music0.3"), body)
        # Brackets inside a string are no nesting.
        status, _, body = venue.request("PATCH", path, "boss", raw=b'{"Music0.3": "' + b"[{" * 40 + b'"}')
        self.assertEqual((status, body["key"]), (422, "Music0.3"), body)
        # A stranger is refused for its token before its body is looked at.
        status, _, _ = venue.request("PATCH", path, raw=b"[" * 100)
        self.assertEqual(status, 401)

    def test_stalled_clients_do_not_hold_the_others(self):
        stalled = []
        try:
            for _ in range(OLD_WORKERS + 16):
                s = socket.create_connection(("127.0.0.1", venue.port))
                s.sendall(b"GET /api/v1/rooms HTTP/1.1\r\nHost: 127.0.0.1\r\n")  # and no end
                stalled.append(s)
            # Within the read timeout, while every stalled one still holds its connection.
            connection = http.client.HTTPConnection("127.0.0.1", venue.port, timeout=READ_TIMEOUT - 2)
            connection.request("GET", "/api/v1/rooms", headers={"Authorization": "Bearer " + SECRETS["viewer"]})
            self.assertEqual(connection.getresponse().status, 200)
            connection.close()
            # Then the stalled ones are let go (with a 400 at most).
            for s in stalled:
                s.settimeout(READ_TIMEOUT * 3)
                answer = b""
                while chunk := s.recv(4096):
                    answer += chunk
                self.assertTrue(answer == b"" or answer.startswith(b"HTTP/1.1 400 "), answer)
        finally:
            for s in stalled:
                s.close()

    def test_a_trickling_client_is_let_go(self):
        """One byte a second, always within the read timeout: let go at the request's
        deadline all the same."""
        with socket.create_connection(("127.0.0.1", venue.port)) as s:
            s.sendall(b"GET /healthz HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Slow: ")
            s.settimeout(1)
            answer = None
            for _ in range(REQUEST_DEADLINE + READ_TIMEOUT + 5):
                try:
                    s.sendall(b"x")
                    answer = s.recv(4096)
                    break
                except socket.timeout:
                    continue
                except (BrokenPipeError, ConnectionResetError):
                    answer = b""
                    break
            self.assertIsNotNone(answer, "still served after the deadline")
            self.assertTrue(answer == b"" or answer.startswith(b"HTTP/1.1 400 "), answer)


class Limits(unittest.TestCase):
    """With loopback treated as remote: the connections per address, then the failures."""

    @classmethod
    def setUpClass(cls):
        cls.venue = GuardedVenue(lambda _: f"[A]\nport = tcp://127.0.0.1:{closed_port()}\n",
                                 extra=("--loopback-is-remote",))

    @classmethod
    def tearDownClass(cls):
        cls.venue.stop()

    def get(self, connection, token="viewer"):
        connection.request("GET", "/api/v1/rooms", headers={"Authorization": "Bearer " + SECRETS.get(token, token)})
        response = connection.getresponse()
        body = response.read()
        return response.status, response.headers, json.loads(body)

    def test_a_connections_per_address(self):
        connections = [http.client.HTTPConnection("127.0.0.1", self.venue.port, timeout=10)
                       for _ in range(MAX_CONNECTIONS + 1)]
        try:
            for c in connections[:-1]:
                self.assertEqual(self.get(c)[0], 200)  # and kept open
            status, headers, body = self.get(connections[-1])
            self.assertEqual(status, 429, body)
            self.assertIn(str(MAX_CONNECTIONS), body["error"])
            self.assertGreater(int(headers["Retry-After"]), 0)
            self.assertEqual(headers.get_all("Connection"), ["close"])
            connections[-1].close()
            # One closed makes room for one more.
            connections[0].close()
            connections[0] = http.client.HTTPConnection("127.0.0.1", self.venue.port, timeout=10)

            def served():
                fresh = http.client.HTTPConnection("127.0.0.1", self.venue.port, timeout=10)
                status = self.get(fresh)[0]
                fresh.close()
                return status == 200

            wait_for("room for a connection", served, timeout=5)
        finally:
            for c in connections:
                c.close()

    def test_a_silent_connections_count_too(self):
        """Connections that never send a byte hold their places until let go."""
        silent = []
        try:
            def refused():
                # Silent connections opened anew for each try: the server lets each go after
                # its read time-out, and a loaded machine may take a while to hand them all
                # to workers, which is where they are counted.
                for s in silent:
                    s.close()
                silent[:] = [socket.create_connection(("127.0.0.1", self.venue.port)) for _ in range(MAX_CONNECTIONS)]
                time.sleep(0.5)
                fresh = http.client.HTTPConnection("127.0.0.1", self.venue.port, timeout=10)
                status = self.get(fresh)[0]
                fresh.close()
                return status == 429

            wait_for("the silent connections to be counted", refused, timeout=20)
        finally:
            for s in silent:
                s.close()

    def test_b_failures_per_address(self):
        connection = http.client.HTTPConnection("127.0.0.1", self.venue.port, timeout=10)
        try:
            for _ in range(MAX_FAILURES):
                self.assertEqual(self.get(connection, "wrong-token-000000")[0], 401)
            for token in ("wrong-token-000000", "viewer"):
                status, headers, body = self.get(connection, token)
                self.assertEqual(status, 429, body)
                self.assertTrue(0 < int(headers["Retry-After"]) <= 60, headers["Retry-After"])
            # Health asks for no token: it stays open.
            connection.request("GET", "/healthz")
            self.assertEqual(connection.getresponse().status, 200)
        finally:
            connection.close()


class CommandLine(unittest.TestCase):
    def run_venue(self, d, tokens_text=None, mode=0o600, listen="127.0.0.1:0", rooms="[A]\nport = COM1\n"):
        write_file(os.path.join(d, "rooms.ini"), rooms)
        args = [VENUE, "--rooms", os.path.join(d, "rooms.ini"), "--listen", listen]
        if tokens_text is not None:
            write_file(os.path.join(d, "tokens.ini"), tokens_text, mode)
            args += ["--tokens", os.path.join(d, "tokens.ini")]
        return subprocess.run(args, capture_output=True, text=True, timeout=30)

    def test_refusals(self):
        short = "[x]\ntoken = short\nscope = read\n"
        cases = ((TOKENS, 0o644, "127.0.0.1:0", "[A]\nport = COM1\n", "tokens.ini: ", "others may read it"),
                 (TOKENS, 0o640, "127.0.0.1:0", "[A]\nport = COM1\n", "tokens.ini: ", "its group may read it"),
                 (TOKENS, 0o602, "127.0.0.1:0", "[A]\nport = COM1\n", "tokens.ini: ", "others may write it"),
                 (short, 0o600, "127.0.0.1:0", "[A]\nport = COM1\n", "tokens.ini:2: ", "at least 16"),
                 (TOKENS, 0o600, "127.0.0.1:0", "[B]\nport = COM1\n", "tokens.ini:5: ", "room A"),
                 (TOKENS, 0o600, "127.0.0.1:0", "[A]\nport = COM1\nguest.VOL0 = 0..81\n", "rooms.ini:3: ", "0..80"),
                 (None, 0o600, f"0.0.0.0:{closed_port()}", "[A]\nport = COM1\n", "--listen 0.0.0.0:", "--tokens"))
        for tokens, mode, listen, rooms, where, why in cases:
            with self.subTest(why=why), tempfile.TemporaryDirectory() as d:
                done = self.run_venue(d, tokens, mode, listen, rooms)
                self.assertEqual(done.returncode, 2, done.stderr)
                self.assertIn(where, done.stderr)
                self.assertIn(why, done.stderr)
                self.assertEqual(done.stdout, "")  # never listened
                for secret in SECRETS.values():
                    self.assertNotIn(secret, done.stderr)

    def test_port_is_not_shared(self):
        """A port another socket holds, even one that offers to share it, is not taken."""
        with socket.socket() as other, tempfile.TemporaryDirectory() as d:
            other.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEPORT, 1)
            other.bind(("127.0.0.1", 0))
            other.listen()
            write_file(os.path.join(d, "rooms.ini"), "[A]\nport = COM1\n")
            process = subprocess.Popen([VENUE, "--rooms", os.path.join(d, "rooms.ini"), "--listen",
                                        f"127.0.0.1:{other.getsockname()[1]}"], stdout=subprocess.PIPE,
                                       stderr=subprocess.PIPE, text=True)
            try:
                out, err = process.communicate(timeout=10)
            except subprocess.TimeoutExpired:
                process.terminate()
                out, err = process.communicate()
            self.assertEqual(process.returncode, 1, out)
            self.assertIn("cannot listen", err)


if __name__ == "__main__":
    loader = unittest.TestLoader()
    suite = unittest.TestSuite(loader.loadTestsFromTestCase(case)
                               for case in (Tokens, GuestLimits, HostileRequests, Limits, CommandLine))
    result = unittest.TextTestRunner(verbosity=2).run(suite)
    sys.exit(0 if result.wasSuccessful() else 1)
