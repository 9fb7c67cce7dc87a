#!/usr/bin/env python3
"""The language server on many spellings in case of one name.

    bench/lsp-spellings.py [--cli PATH] [--spellings N ...] [--keys K] [--timeout S]

For each N (default 20000 and 160000) makes a workspace of one file that writes a name
of 19 letters N ways, each spelling once, beside its usual spelling used three times,
and times `glossmill-cli lsp --verbose` on it:
  - "open": the file in the workspace and opened; per keystroke (K of them, typed at its
    end), the time from the didChange sent to the server's log of its diagnostics;
  - "workspace": the file only in the workspace, a small file with one more spelling
    opened; the time to the answer to initialize, and to the opened file's first
    diagnostics.
A step that takes longer than the timeout (default 60 s) is reported as such and the
server is stopped.
"""
import argparse
import os
import queue
import statistics
import subprocess
import sys
import tempfile
import threading
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from lsp import frame, log_reader, reader  # noqa: E402

NAME = "abcdefghijklmnopqrs"


class TimedOut(Exception):
    pass


def spelling(k):
    return "".join(c.upper() if k >> j & 1 else c for j, c in enumerate(NAME))


def spellings_file(count):
    return "\n".join([NAME + " = " + NAME + " + " + NAME] + [spelling(k) for k in range(1, count + 1)]) + "\n"


class Server:
    def __init__(self, cli, root, timeout):
        self.timeout = timeout
        self.proc = subprocess.Popen([cli, "lsp", "--verbose"], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                     stderr=subprocess.PIPE)
        self.messages, self.log = queue.Queue(), queue.Queue()
        threading.Thread(target=reader, args=(self.proc.stdout, self.messages), daemon=True).start()
        threading.Thread(target=log_reader, args=(self.proc.stderr, self.log), daemon=True).start()
        self.root = root

    def send(self, message):
        self.proc.stdin.write(frame(message))
        self.proc.stdin.flush()

    def wait(self, source, test, since):
        while True:
            left = self.timeout - (time.perf_counter() - since)
            try:
                item = source.get(timeout=max(left, 0.001))
            except queue.Empty:
                raise TimedOut()
            if item is None:
                raise SystemExit("the server ended")
            if test(item):
                return

    def initialize(self):
        start = time.perf_counter()
        self.send({"jsonrpc": "2.0", "id": 1, "method": "initialize",
                   "params": {"processId": None, "rootUri": "file://" + self.root, "capabilities": {}}})
        self.wait(self.messages, lambda m: m.get("id") == 1, start)
        self.send({"jsonrpc": "2.0", "method": "initialized", "params": {}})
        return time.perf_counter() - start

    def open(self, uri, text):
        start = time.perf_counter()
        self.send({"jsonrpc": "2.0", "method": "textDocument/didOpen",
                   "params": {"textDocument": {"uri": uri, "languageId": "basic", "version": 1, "text": text}}})
        self.wait(self.messages, lambda m: m.get("method") == "textDocument/publishDiagnostics", start)
        return time.perf_counter() - start

    def keystroke(self, uri, version, line, character, ch):
        while not self.log.empty():
            self.log.get()
        start = time.perf_counter()
        self.send({"jsonrpc": "2.0", "method": "textDocument/didChange",
                   "params": {"textDocument": {"uri": uri, "version": version},
                              "contentChanges": [{"range": {"start": {"line": line, "character": character},
                                                            "end": {"line": line, "character": character}},
                                                  "text": ch}]}})
        self.wait(self.log, lambda l: l.startswith("diagnostics of "), start)
        return time.perf_counter() - start

    def stop(self):
        self.proc.kill()
        self.proc.wait()


def seconds(value):
    return "%.3f s" % value


def run(cli, count, keys, timeout):
    with tempfile.TemporaryDirectory() as root:
        text = spellings_file(count)
        path = os.path.join(root, "names.bas")
        with open(path, "w") as f:
            f.write(text)
        uri = "file://" + path
        lines = text.count("\n")

        server = Server(cli, root, timeout)
        row = {"spellings": count}
        try:
            row["open: initialize"] = seconds(server.initialize())
            row["open: first diagnostics"] = seconds(server.open(uri, text))
            times = []
            for k in range(keys):
                times.append(server.keystroke(uri, 2 + k, lines, k, "x"))
            row["open: keystroke median"] = seconds(statistics.median(times))
            row["open: keystroke max"] = seconds(max(times))
        except TimedOut:
            row["open: stopped"] = "after %d s" % timeout
        finally:
            server.stop()

        server = Server(cli, root, timeout)
        small = os.path.join(root, "small.bas")
        try:
            row["workspace: initialize"] = seconds(server.initialize())
            row["workspace: first diagnostics"] = seconds(server.open("file://" + small, "Print " + spelling(count + 1) + "\n"))
        except TimedOut:
            row["workspace: stopped"] = "after %d s" % timeout
        finally:
            server.stop()
        print(", ".join("%s %s" % (k, v) for k, v in row.items()), flush=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--cli", default=os.path.join(HERE, "..", "build", "native", "glossmill-cli", "glossmill-cli"))
    parser.add_argument("--spellings", type=int, nargs="+", default=[20000, 160000])
    parser.add_argument("--keys", type=int, default=5)
    parser.add_argument("--timeout", type=float, default=60)
    args = parser.parse_args()
    for count in args.spellings:
        run(args.cli, count, args.keys, args.timeout)


if __name__ == "__main__":
    main()
