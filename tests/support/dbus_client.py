"""A D-Bus connection for method calls, kept open for a whole session (the wire protocol over a
Unix socket, little-endian). The window sessions walk the accessibility tree with thousands of
calls; one gdbus process per call cost them about 10 ms each.

    bus = Bus("unix:path=/tmp/dbus-xyz,guid=...")
    (name,) = bus.call("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress")

A call answers the tuple of its out-arguments, or None on an error reply or after `timeout`
seconds without one."""
import os
import select
import socket
import struct
import time

_ALIGN = {"y": 1, "b": 4, "n": 2, "q": 2, "i": 4, "u": 4, "x": 8, "t": 8, "d": 8, "h": 4,
          "s": 4, "o": 4, "g": 1, "v": 1, "a": 4, "(": 8, "{": 8}
_FIXED = {"y": "B", "b": "I", "n": "h", "q": "H", "i": "i", "u": "I", "x": "q", "t": "Q",
          "d": "d", "h": "I"}


def _pad(offset, code):
    return -offset % _ALIGN[code]


def _single(signature, at):
    """The end of the one complete type that starts at `at` in a signature."""
    if signature[at] == "a":
        return _single(signature, at + 1)
    if signature[at] in "({":
        depth = 0
        for end in range(at, len(signature)):
            depth += signature[end] in "({"
            depth -= signature[end] in ")}"
            if depth == 0:
                return end + 1
    return at + 1


def _types(signature):
    at = 0
    while at < len(signature):
        end = _single(signature, at)
        yield signature[at:end]
        at = end


class _Writer:
    def __init__(self):
        self.data = bytearray()

    def align(self, code):
        self.data += b"\0" * _pad(len(self.data), code)

    def put(self, code, value):
        self.align(code)
        if code in _FIXED:
            self.data += struct.pack("<" + _FIXED[code], value)
        elif code in "so":
            raw = value.encode()
            self.data += struct.pack("<I", len(raw)) + raw + b"\0"
        elif code == "g":
            raw = value.encode()
            self.data += bytes([len(raw)]) + raw + b"\0"
        elif code == "v":
            signature, inner = value
            self.put("g", signature)
            self.put(signature[0], inner)
        else:
            raise ValueError(f"cannot send the type {code!r}")


def _read(data, at, kind):
    """(value, next offset) of one value of a complete type read at `at`."""
    code = kind[0]
    at += _pad(at, code)
    if code in _FIXED:
        fmt = "<" + _FIXED[code]
        return struct.unpack_from(fmt, data, at)[0], at + struct.calcsize(fmt)
    if code in "so":
        (length,) = struct.unpack_from("<I", data, at)
        return data[at + 4:at + 4 + length].decode(errors="replace"), at + 5 + length
    if code == "g":
        length = data[at]
        return data[at + 1:at + 1 + length].decode(), at + 2 + length
    if code == "v":
        signature, at = _read(data, at, "g")
        return _read(data, at, signature)
    if code in "({":
        values = []
        for part in _types(kind[1:-1]):
            value, at = _read(data, at, part)
            values.append(value)
        return tuple(values), at
    if code == "a":
        (length,) = struct.unpack_from("<I", data, at)
        at += 4
        at += _pad(at, kind[1])
        end, values = at + length, []
        while at < end:
            value, at = _read(data, at, kind[1:])
            values.append(value)
        return values, at
    raise ValueError(f"cannot read the type {kind!r}")


class Bus:
    def __init__(self, address, timeout=5):
        self.timeout = timeout
        self.serial = 0
        self.buffer = b""
        self.sock = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.sock.connect(self._path(address))
        self.sock.sendall(b"\0AUTH EXTERNAL " + str(os.getuid()).encode().hex().encode() +
                          b"\r\n")
        if not self._line().startswith(b"OK "):
            raise OSError(f"the bus at {address} refused the connection")
        self.sock.sendall(b"BEGIN\r\n")
        self.call("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                  "Hello")

    @staticmethod
    def _path(address):
        for entry in address.split(";"):
            transport, _, params = entry.partition(":")
            keys = dict(item.split("=", 1) for item in params.split(",") if "=" in item)
            if transport == "unix" and "path" in keys:
                return keys["path"]
            if transport == "unix" and "abstract" in keys:
                return "\0" + keys["abstract"]
        raise OSError(f"no Unix socket in the bus address {address!r}")

    def close(self):
        self.sock.close()

    def _line(self):
        while b"\r\n" not in self.buffer:
            chunk = self.sock.recv(4096)
            if not chunk:
                raise OSError("the bus closed the connection")
            self.buffer += chunk
        line, self.buffer = self.buffer.split(b"\r\n", 1)
        return line

    def _fill(self, size, deadline):
        while len(self.buffer) < size:
            left = deadline - time.monotonic()
            if left <= 0 or not select.select([self.sock], [], [], left)[0]:
                return False
            chunk = self.sock.recv(65536)
            if not chunk:
                raise OSError("the bus closed the connection")
            self.buffer += chunk
        return True

    def _message(self, deadline):
        """(type, header fields, body) of the next message, or None at the deadline."""
        if not self._fill(16, deadline):
            return None
        body_length, _, fields_length = struct.unpack_from("<III", self.buffer, 4)
        start = 16 + fields_length + _pad(16 + fields_length, "(")
        if not self._fill(start + body_length, deadline):
            return None
        data, self.buffer = self.buffer[:start + body_length], self.buffer[start + body_length:]
        fields, _ = _read(data, 12, "a(yv)")
        return data[1], dict(fields), data[start:]

    def call(self, destination, path, interface, member, signature="", *args):
        self.serial += 1
        body = _Writer()
        for kind, value in zip(_types(signature), args):
            body.put(kind, value)
        message = _Writer()
        for byte in (ord("l"), 1, 0, 1):  # little-endian method call, protocol version 1
            message.put("y", byte)
        message.put("u", len(body.data))
        message.put("u", self.serial)
        message.put("u", 0)  # the length of the header fields, set below
        fields = [(1, "o", path), (2, "s", interface), (3, "s", member), (6, "s", destination)]
        if signature:
            fields.append((8, "g", signature))
        for code, kind, value in fields:
            message.align("(")
            message.put("y", code)
            message.put("v", (kind, value))
        struct.pack_into("<I", message.data, 12, len(message.data) - 16)
        message.align("(")
        self.sock.sendall(bytes(message.data + body.data))
        deadline = time.monotonic() + self.timeout
        while True:
            answer = self._message(deadline)
            if answer is None:
                return None
            kind, header_fields, body_data = answer
            if kind in (2, 3) and header_fields.get(5) == self.serial:
                if kind == 3:
                    return None
                values, at = [], 0
                for part in _types(header_fields.get(8, "")):
                    value, at = _read(body_data, at, part)
                    values.append(value)
                return tuple(values)
