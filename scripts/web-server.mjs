// A small static web server for the browser build: serves one folder (build/web/site) with the
// types a browser needs for WebAssembly, gzipped when the browser takes it, and nothing outside
// that folder.
//
//   node scripts/web-server.mjs FOLDER [--host 127.0.0.1] [--port 8080]
//
// Imported, startServer() does the same for the browser test.

import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { networkInterfaces } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { gzipSync } from 'node:zlib';

const Types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.png': 'image/png',
  '.json': 'application/json',
};

// Resolves a request path inside the root, or null for one that leaves it or names no file.
async function fileFor(root, urlPath) {
  let relative;
  try {
    relative = decodeURIComponent(urlPath.split('?')[0]);
  } catch {
    return null;
  }
  if (relative.includes('\0')) {
    return null;
  }
  if (relative.endsWith('/')) {
    relative += 'index.html';
  }
  const file = path.resolve(root, '.' + path.posix.normalize('/' + relative));
  if (file !== root && !file.startsWith(root + path.sep)) {
    return null;
  }
  try {
    return (await stat(file)).isFile() ? file : null;
  } catch {
    return null;
  }
}

export function startServer({ root, host = '127.0.0.1', port = 8080 }) {
  const folder = path.resolve(root);
  const gzipped = new Map();  // file -> { mtimeMs, body }
  const server = createServer(async (request, response) => {
    const send = (code, text) => {
      response.writeHead(code, { 'Content-Type': 'text/plain; charset=utf-8' });
      response.end(request.method === 'HEAD' ? undefined : text + '\n');
    };
    if (request.method !== 'GET' && request.method !== 'HEAD') {
      response.setHeader('Allow', 'GET, HEAD');
      send(405, 'only GET and HEAD');
      return;
    }
    const file = await fileFor(folder, request.url || '/');
    if (file === null) {
      send(404, 'not found');
      return;
    }
    try {
      const info = await stat(file);
      let body = await readFile(file);
      const headers = {
        'Content-Type': Types[path.extname(file)] || 'application/octet-stream',
        // A rebuilt game is picked up at the next load.
        'Cache-Control': 'no-cache',
      };
      if (/\bgzip\b/.test(request.headers['accept-encoding'] || '') && body.length > 1024) {
        let cached = gzipped.get(file);
        if (!cached || cached.mtimeMs !== info.mtimeMs) {
          cached = { mtimeMs: info.mtimeMs, body: gzipSync(body) };
          gzipped.set(file, cached);
        }
        body = cached.body;
        headers['Content-Encoding'] = 'gzip';
        headers['Vary'] = 'Accept-Encoding';
      }
      headers['Content-Length'] = body.length;
      response.writeHead(200, headers);
      response.end(request.method === 'HEAD' ? undefined : body);
    } catch (error) {
      send(500, 'cannot read the file');
    }
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, host, () => resolve(server));
  });
}

function usage(message) {
  console.error(`web-server: ${message}`);
  console.error('usage: node scripts/web-server.mjs FOLDER [--host ADDRESS] [--port PORT]');
  process.exit(2);
}

async function main(argv) {
  let root = null;
  let host = '127.0.0.1';
  let port = 8080;
  for (let i = 0; i < argv.length; ++i) {
    const arg = argv[i];
    if (arg === '--host' || arg === '--port') {
      const value = argv[++i];
      if (value === undefined) {
        usage(`${arg} needs a value`);
      }
      if (arg === '--host') {
        host = value;
      } else {
        port = Number(value);
        if (!/^\d+$/.test(value) || port < 1 || port > 65535) {
          usage(`--port ${value}: not a port number (1 to 65535)`);
        }
      }
    } else if (root === null && !arg.startsWith('--')) {
      root = arg;
    } else {
      usage(`unknown argument '${arg}'`);
    }
  }
  if (root === null) {
    usage('no folder given');
  }
  try {
    if (!(await stat(root)).isDirectory()) {
      usage(`${root}: not a folder`);
    }
  } catch {
    usage(`${root}: no such folder`);
  }
  let server;
  try {
    server = await startServer({ root, host, port });
  } catch (error) {
    console.error(`web-server: cannot listen on ${host}:${port}: ${error.message}`);
    process.exit(1);
  }
  const bound = server.address().port;
  console.log(`Redoubt is served at http://${host === '0.0.0.0' ? '127.0.0.1' : host}:${bound}/`);
  if (host === '0.0.0.0' || host === '::') {
    for (const addresses of Object.values(networkInterfaces())) {
      for (const address of addresses || []) {
        if (address.family === 'IPv4' && !address.internal) {
          console.log(`  from a phone on the same network: http://${address.address}:${bound}/`);
        }
      }
    }
  }
  console.log('Stop it with Ctrl+C.');
}

if (process.argv[1] && path.resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  main(process.argv.slice(2));
}
