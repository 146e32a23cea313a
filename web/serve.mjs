// A small static server for the web build: the right types for .wasm and the manifest, and no
// caching by the browser's HTTP cache (the service worker keeps the files instead).
// Usage: node serve.mjs DIR [--host 127.0.0.1] [--port 8080]
import { createServer } from 'node:http';
import { createReadStream, statSync } from 'node:fs';
import { extname, join, normalize, resolve, sep } from 'node:path';

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm', '.data': 'application/octet-stream', '.png': 'image/png',
  '.webmanifest': 'application/manifest+json', '.json': 'application/json', '.txt': 'text/plain; charset=utf-8',
};

export function serve(dir, { host = '127.0.0.1', port = 8080 } = {}) {
  const root = resolve(dir);
  const server = createServer((req, res) => {
    let path;
    try {
      path = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    } catch {
      res.writeHead(400).end();
      return;
    }
    if (path.endsWith('/')) path += 'index.html';
    const file = normalize(join(root, path));
    // Build folders (names starting with a dot) and anything outside the site stay private.
    if (!file.startsWith(root + sep) || file.slice(root.length).split(sep).some((p) => p.startsWith('.'))) {
      res.writeHead(404).end();
      return;
    }
    let info;
    try {
      info = statSync(file);
    } catch {
      info = null;
    }
    if (!info || !info.isFile()) {
      res.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found\n');
      return;
    }
    res.writeHead(200, {
      'Content-Type': TYPES[extname(file)] || 'application/octet-stream',
      'Content-Length': info.size,
      'Cache-Control': 'no-cache',
    });
    if (req.method === 'HEAD') res.end();
    else createReadStream(file).pipe(res);
  });
  return new Promise((done, fail) => {
    server.once('error', fail);
    server.listen(port, host, () => done(server));
  });
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const args = process.argv.slice(2);
  const option = (name, fallback) => {
    const i = args.indexOf(name);
    return i >= 0 ? args[i + 1] : fallback;
  };
  const dir = args[0] && !args[0].startsWith('--') ? args[0] : 'build-web';
  const host = option('--host', '127.0.0.1');
  const port = Number(option('--port', '8080'));
  const server = await serve(dir, { host, port });
  const shown = host === '0.0.0.0' ? 'this machine\'s network address' : host;
  console.log(`Quillmarch web build: http://${host === '0.0.0.0' ? '<' + shown + '>' : host}:${server.address().port}/ (Ctrl-C stops)`);
}
