"""Requests to ktv-venue, and its answers checked against the OpenAPI description it
serves: every answer of the HTTP tests goes through OpenApi.check, so a route, a status or
a field the description does not hold fails the test that met it."""

import http.client
import json
import re

import jsonschema

_served = None


def request(port, method, path, body=None, raw=None, headers=None, timeout=30):
    """One request to the venue on loopback `port`: (status, headers, decoded JSON or None),
    the answer checked against the OpenAPI description the venue serves."""
    connection = http.client.HTTPConnection("127.0.0.1", port, timeout=timeout)
    data = raw if raw is not None else (json.dumps(body).encode() if body is not None else None)
    connection.request(method, path, body=data, headers=headers or {})
    response = connection.getresponse()
    payload = response.read()
    connection.close()
    parsed = json.loads(payload) if payload else None
    served(port).check(method, path, response.status, response.headers.get("Content-Type"), parsed)
    return response.status, response.headers, parsed


def served(port):
    """The description the venue on loopback `port` serves, fetched once per test run."""
    global _served
    if _served is None:
        connection = http.client.HTTPConnection("127.0.0.1", port, timeout=30)
        connection.request("GET", "/openapi.json")
        response = connection.getresponse()
        assert response.status == 200 and response.headers.get("Content-Type") == "application/json"
        _served = OpenApi(json.loads(response.read()))
        connection.close()
    return _served


class OpenApi:
    def __init__(self, document):
        assert document["openapi"].startswith("3.1."), document["openapi"]
        self.document = document
        self.resolver = jsonschema.RefResolver("", document)
        self.routes = [(re.compile("^" + re.sub(r"\{[^}/]+\}", "[^/]+", path) + "$"), item)
                       for path, item in document["paths"].items()]

    def resolve(self, node):
        while "$ref" in node:
            node = self.resolver.resolve(node["$ref"])[1]
        return node

    def validate(self, schema, body, where):
        validator = jsonschema.Draft202012Validator(schema, resolver=self.resolver,
                                                    format_checker=jsonschema.FormatChecker())
        errors = sorted(validator.iter_errors(body), key=lambda e: list(e.path))
        if errors:
            raise AssertionError(f"{where}: the answer does not match the description: {errors[0].message} "
                                 f"at {list(errors[0].path)}")

    def check_event(self, event):
        """`event`: one event of the stream, {"id", "event", "data" (decoded)}."""
        name = "Event" + event["event"].capitalize()
        assert name in self.document["components"]["schemas"], f"event {event['event']!r} is not described"
        self.validate({"$ref": "#/components/schemas/" + name}, event["data"], f"event {event['event']}")

    def check(self, method, path, status, content_type, body):
        """`body`: the decoded JSON answer (None for none)."""
        where = f"{method} {path} -> {status}"
        path = path.split("?", 1)[0]
        operation = None
        for pattern, item in self.routes:
            if pattern.match(path):
                operation = item.get(method.lower())
                break
        if method == "HEAD":
            return
        if operation is None:
            # A route or method the API does not have: refused with the error body, by the
            # guard before the route is looked at, or as unknown.
            assert status in (400, 401, 403, 404, 405, 413, 429), where
            self.validate({"$ref": "#/components/schemas/Error"}, body, where)
            return
        responses = operation["responses"]
        response = responses.get(str(status)) or responses.get("default")
        assert response is not None, f"{where}: the status is not described"
        content = self.resolve(response).get("content", {})
        media = (content_type or "").split(";", 1)[0].strip()
        assert media in content, f"{where}: {media!r} is not described"
        if "schema" in content[media] and media == "application/json":
            self.validate(content[media]["schema"], body, where)
