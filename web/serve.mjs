// A small static server for the web build: the right types for .wasm and the manifest, the
// precompressed copy of a file (.br, else .gz) to a browser that accepts it, and caching as a
// build wants it: a file asked for with its build's id (?v=...) never changes, so the browser
// keeps it for good; the page, the service worker and anything else are checked every time.
// Usage: node serve.mjs DIR [--host 127.0.0.1] [--port 8080]
import { createServer } from 'node:http';
import { createReadStream, statSync } from 'node:fs';
import { extname, join, normalize, resolve, sep } from 'node:path';

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm', '.data': 'application/octet-stream', '.png': 'image/png',
  '.webmanifest': 'application/manifest+json', '.json': 'application/json', '.txt': 'text/plain; charset=utf-8',
};

// Brotli first: it is the smaller of the two.
const ENCODINGS = [{ name: 'br', suffix: '.br' }, { name: 'gzip', suffix: '.gz' }];

function fileInfo(file) {
  try {
    const info = statSync(file);
    return info.isFile() ? info : null;
  } catch {
    return null;
  }
}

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
    const info = fileInfo(file);
    if (!info) {
      res.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found\n');
      return;
    }
    const accepted = String(req.headers['accept-encoding'] || '');
    const copy = ENCODINGS.find((e) => new RegExp(`\\b${e.name}\\b`).test(accepted) && fileInfo(file + e.suffix));
    const sent = copy ? file + copy.suffix : file;
    const versioned = new URL(req.url, 'http://x').searchParams.has('v');
    const headers = {
      'Content-Type': TYPES[extname(file)] || 'application/octet-stream',
      'Content-Length': fileInfo(sent).size,
      'Cache-Control': versioned ? 'public, max-age=31536000, immutable' : 'no-cache',
      'X-Content-Type-Options': 'nosniff',
    };
    if (copy) headers['Content-Encoding'] = copy.name;
    if (ENCODINGS.some((e) => fileInfo(file + e.suffix))) headers.Vary = 'Accept-Encoding';
    res.writeHead(200, headers);
    if (req.method === 'HEAD') res.end();
    else createReadStream(sent).pipe(res);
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
