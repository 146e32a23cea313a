#!/usr/bin/env python3
"""Reads an MS-NRBF stream holding one class object with typed primitive members, written from
the record layouts of the published format alone, and prints one line per file:
    <class name>|<library name>|<member>=<value>,<member>=<value>...
Anything it does not understand is an error (exit status 1)."""
import struct
import sys

PRIMITIVE_FORMATS = {1: "<?", 2: "<B", 6: "<d", 7: "<h", 8: "<i", 9: "<q", 10: "<b", 11: "<f",
                     14: "<H", 15: "<I", 16: "<Q"}


class Stream:
    def __init__(self, data):
        self.data, self.pos = data, 0

    def take(self, n):
        if self.pos + n > len(self.data):
            raise ValueError("truncated at byte %d" % self.pos)
        chunk = self.data[self.pos:self.pos + n]
        self.pos += n
        return chunk

    def unpack(self, fmt):
        return struct.unpack(fmt, self.take(struct.calcsize(fmt)))[0]

    def string(self):
        length, shift = 0, 0
        for i in range(5):
            b = self.unpack("<B")
            length |= (b & 0x7F) << shift
            shift += 7
            if not b & 0x80:
                return self.take(length).decode("utf-8")
        raise ValueError("length prefix longer than 5 bytes")


def decode(data):
    s = Stream(data)
    if s.unpack("<B") != 0:
        raise ValueError("no serialisation header")
    root_id, _header_id, major, minor = struct.unpack("<iiii", s.take(16))
    if (major, minor) != (1, 0):
        raise ValueError("version %d.%d" % (major, minor))
    libraries, objects = {}, {}
    while True:
        kind = s.unpack("<B")
        if kind == 11:  # MessageEnd
            break
        if kind == 12:  # BinaryLibrary
            library_id = s.unpack("<i")
            libraries[library_id] = s.string()
        elif kind == 5:  # ClassWithMembersAndTypes
            object_id = s.unpack("<i")
            name = s.string()
            count = s.unpack("<i")
            members = [s.string() for _ in range(count)]
            binary_types = list(s.take(count))
            if any(t != 0 for t in binary_types):
                raise ValueError("only primitive members are understood")
            primitive_types = list(s.take(count))
            library = libraries[s.unpack("<i")]
            values = [s.unpack(PRIMITIVE_FORMATS[t]) for t in primitive_types]
            objects[object_id] = (name, library, list(zip(members, values)))
        else:
            raise ValueError("record type %d not understood" % kind)
    if s.pos != len(data):
        raise ValueError("%d bytes after the message end" % (len(data) - s.pos))
    return objects[root_id]


def main():
    for path in sys.argv[1:]:
        with open(path, "rb") as f:
            name, library, members = decode(f.read())
        print("%s|%s|%s" % (name, library, ",".join("%s=%s" % m for m in members)))


if __name__ == "__main__":
    try:
        main()
    except (ValueError, KeyError) as e:
        print("error: %s" % e)
        sys.exit(1)
