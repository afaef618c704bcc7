#!/usr/bin/env python3
"""Serves the browser build's site folder for scripts/web.sh serve and the browser
tests: each file as its precompressed Brotli or gzip copy (FILE.br, FILE.gz, made by the
build) when the browser accepts that encoding, with the type the browser needs for
streaming compilation (application/wasm), and revalidation by ETag so a second visit
costs a 304 per file. Nothing outside the folder is served.
Usage: web_serve.py FOLDER [--port N] [--bind ADDRESS]   (port 0: a free one; the first
line printed is "serving FOLDER on http://ADDRESS:PORT/")"""
import argparse
import http.server
import os
import sys
import urllib.parse

TYPES = {
    '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
    '.json': 'application/json', '.webmanifest': 'application/manifest+json', '.png': 'image/png',
    '.svg': 'image/svg+xml', '.ttf': 'font/ttf',
}
# Preferred first.
ENCODINGS = [('br', '.br'), ('gzip', '.gz')]


def accepted(header):
    """The encodings an Accept-Encoding header takes (those with a weight above 0)."""
    names = set()
    for part in (header or '').split(','):
        name, *params = [p.strip() for p in part.split(';')]
        weight = 1.0
        for param in params:
            if param.startswith('q='):
                try:
                    weight = float(param[2:])
                except ValueError:
                    weight = 0.0
        if name and weight > 0:
            names.add(name.lower())
    return names


class Handler(http.server.BaseHTTPRequestHandler):
    root = '.'
    protocol_version = 'HTTP/1.1'

    def log_message(self, format, *args):
        if os.environ.get('TANGLE_WEB_LOG'):
            super().log_message(format, *args)

    def do_HEAD(self):
        self.answer(send_body=False)

    def do_GET(self):
        self.answer(send_body=True)

    def answer(self, send_body):
        name = urllib.parse.unquote(urllib.parse.urlsplit(self.path).path)
        if name.endswith('/'):
            name += 'index.html'
        file = os.path.realpath(os.path.join(self.root, name.lstrip('/')))
        if not file.startswith(self.root + os.sep) or not os.path.isfile(file) or file.endswith(('.br', '.gz')):
            self.send_error(404 if file.startswith(self.root + os.sep) else 403)
            return
        wanted = accepted(self.headers.get('Accept-Encoding'))
        body_file, encoding = file, None
        for name_, suffix in ENCODINGS:
            if name_ in wanted and os.path.isfile(file + suffix):
                body_file, encoding = file + suffix, name_
                break
        stat = os.stat(body_file)
        tag = '"%x-%x-%s"' % (int(stat.st_mtime * 1000), stat.st_size, encoding or 'identity')
        if self.headers.get('If-None-Match') == tag:
            self.send_response(304)
            self.send_header('ETag', tag)
            self.send_header('Vary', 'Accept-Encoding')
            self.send_header('Content-Length', '0')
            self.end_headers()
            return
        self.send_response(200)
        self.send_header('Content-Type', TYPES.get(os.path.splitext(file)[1], 'application/octet-stream'))
        if encoding:
            self.send_header('Content-Encoding', encoding)
        self.send_header('Vary', 'Accept-Encoding')
        self.send_header('Content-Length', str(stat.st_size))
        self.send_header('ETag', tag)
        self.send_header('Cache-Control', 'no-cache')
        self.end_headers()
        if send_body:
            with open(body_file, 'rb') as body:
                self.wfile.write(body.read())


class Server(http.server.ThreadingHTTPServer):
    daemon_threads = True

    def handle_error(self, request, client_address):
        # A browser that drops a connection it no longer needs is no error.
        if not isinstance(sys.exc_info()[1], ConnectionError):
            super().handle_error(request, client_address)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    parser.add_argument('folder')
    parser.add_argument('--port', type=int, default=8080)
    parser.add_argument('--bind', default='127.0.0.1')
    args = parser.parse_args()
    Handler.root = os.path.realpath(args.folder)
    server = Server((args.bind, args.port), Handler)
    print('serving %s on http://%s:%d/' % (args.folder, args.bind, server.server_address[1]), flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == '__main__':
    sys.exit(main())
