#!/usr/bin/env python3
"""A plain reader of a host file, as a short script would read it: every line split into fields
at blanks, every field converted to a number where it reads as one. The yardstick the tool's own
reader is compared with in the reader benchmark.

    plain-reader.py FILE      prints the number of lines and of numbers read
"""
import sys


def main(path):
    with open(path, 'rb') as probe:
        encoding = 'utf-8-sig' if probe.read(3) == b'\xef\xbb\xbf' else 'cp932'
    lines = numbers = 0
    with open(path, encoding=encoding, errors='replace') as text:
        for line in text:
            lines += 1
            for field in line.split():
                try:
                    float(field)
                    numbers += 1
                except ValueError:
                    pass
    print(lines, numbers)


if __name__ == '__main__':
    main(sys.argv[1])
