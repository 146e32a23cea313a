// Writes a gzip (.gz) and a Brotli (.br) copy beside each file named, for servers that send a
// precompressed file to a browser that accepts it (serve.mjs does; docs/web-hosting.md says how
// others do). A copy that would save nothing is not written, and a stale one is removed.
// Usage: node precompress.mjs DIR FILE...
import { readFileSync, rmSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { brotliCompressSync, constants, gzipSync } from 'node:zlib';

const [dir, ...files] = process.argv.slice(2);
for (const name of files) {
  const file = join(dir, name);
  const raw = readFileSync(file);
  const copies = {
    '.gz': gzipSync(raw, { level: 9 }),
    '.br': brotliCompressSync(raw, {
      params: { [constants.BROTLI_PARAM_QUALITY]: 11, [constants.BROTLI_PARAM_SIZE_HINT]: raw.length },
    }),
  };
  for (const [suffix, bytes] of Object.entries(copies)) {
    if (bytes.length < raw.length) writeFileSync(file + suffix, bytes);
    else rmSync(file + suffix, { force: true });
  }
}
