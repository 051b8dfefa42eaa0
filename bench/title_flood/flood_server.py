#!/usr/bin/env python3
"""A station that changes its title in every metadata block: loopback only, for a bounded time.

Serves one MP3 file (looped) as an ICY stream paced at the given audio rate, with a metadata
block after every METAINT bytes of audio, each carrying a new song title. Prints
"flood-server port=N" once it listens and "flood-server client" when a listener connects.
"""
import argparse
import http.server
import socketserver
import sys
import time

TICK = 0.01  # seconds of audio per write: small enough for even pacing


def metadata_block(number):
    text = "StreamTitle='Flood Artist %d - Flood Song %d';" % (number, number)
    raw = text.encode("utf-8")
    blocks = (len(raw) + 15) // 16
    return bytes([blocks]) + raw.ljust(blocks * 16, b"\0")


class FloodHandler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.0"

    def log_message(self, *_):
        pass

    def do_GET(self):
        opts = self.server.opts
        self.send_response(200)
        self.send_header("Content-Type", "audio/mpeg")
        self.send_header("icy-name", "Title Flood")
        self.send_header("icy-metaint", str(opts.metaint))
        self.send_header("icy-br", "128")
        self.end_headers()
        print("flood-server client", flush=True)
        audio = self.server.audio
        pos = 0  # in the looped audio
        since_meta = 0  # audio bytes since the last metadata block
        title = 0
        per_tick = max(1, int(opts.rate * TICK))
        start = time.monotonic()
        sent = 0
        try:
            while time.monotonic() - start < opts.seconds:
                parts = []
                left = per_tick
                while left > 0:
                    n = min(left, opts.metaint - since_meta, len(audio) - pos)
                    parts.append(audio[pos : pos + n])
                    pos = (pos + n) % len(audio)
                    since_meta += n
                    left -= n
                    if since_meta == opts.metaint:
                        title += 1
                        parts.append(metadata_block(title))
                        since_meta = 0
                self.wfile.write(b"".join(parts))
                sent += per_tick
                # Paced by the audio sent so far, so a slow write never speeds the stream up.
                ahead = start + sent / opts.rate - time.monotonic()
                if ahead > 0:
                    time.sleep(ahead)
        except (BrokenPipeError, ConnectionResetError):
            pass


class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--audio", required=True, help="MP3 file to loop")
    parser.add_argument("--metaint", type=int, default=1)
    parser.add_argument("--rate", type=int, default=16000, help="audio bytes a second")
    parser.add_argument("--seconds", type=float, default=120, help="longest a listener is served")
    opts = parser.parse_args()
    if opts.metaint < 1 or opts.rate < 1:
        sys.exit("metaint and rate must be positive")
    with open(opts.audio, "rb") as f:
        audio = f.read()
    if not audio:
        sys.exit("the audio file is empty")
    with Server(("127.0.0.1", 0), FloodHandler) as server:
        server.opts = opts
        server.audio = audio
        print("flood-server port=%d" % server.server_address[1], flush=True)
        # The server itself ends too: a run that lost its script never leaves it behind.
        server.timeout = 1
        until = time.monotonic() + opts.seconds + 30
        while time.monotonic() < until:
            server.handle_request()


if __name__ == "__main__":
    main()
