// Keeps every file of one build in the browser, so the game starts without a network once it
// has been opened. Each build has its own id and cache. A page of a new build, still served by
// the old build's worker, has its files kept in the new build's cache as they arrive; the new
// worker then fetches only what is missing, so an update downloads each file once. It waits
// until the player taps the page's "New version" notice, takes over, and drops the old cache.
// The page itself is asked of the network first, so a reload plays the newest build; offline it
// comes from here.
const BUILD_ID = '@BUILD_ID@';
const PREFIX = 'quillmarch-';
const CACHE = PREFIX + BUILD_ID;
const FILES = [@FILES@];

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    for (const file of FILES) {
      if (file === './' || !(await cache.match(file))) await cache.add(file);
    }
    // The first worker of a browser has no page to wait for.
    if (!self.registration.active) await self.skipWaiting();
  })());
});

self.addEventListener('message', (event) => {
  if (event.data === 'take-over') self.skipWaiting();
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches.keys()
      .then((keys) => Promise.all(keys.filter((k) => k.startsWith(PREFIX) && k !== CACHE).map((k) => caches.delete(k))))
      .then(() => self.clients.claim()));
});

async function fromNetworkFirst(request) {
  try {
    const response = await fetch(request.url, { cache: 'no-store', credentials: 'same-origin' });
    if (response.ok) {
      const cache = await caches.open(CACHE);
      await cache.put('./', response.clone());
    }
    return response;
  } catch (e) {
    const cached = await caches.match('./', { cacheName: CACHE }) || await caches.match('./');
    if (cached) return cached;
    throw e;
  }
}

async function fromCacheFirst(request) {
  const cached = await caches.match(request);
  if (cached) return cached;
  const response = await fetch(request);
  // A file of this build or of a newer one: kept in its build's cache for that build's worker.
  const build = new URL(request.url).searchParams.get('v');
  if (response.ok && build && /^[0-9a-f]{16}$/.test(build)) {
    const cache = await caches.open(PREFIX + build);
    await cache.put(request, response.clone());
  }
  return response;
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(request.mode === 'navigate' ? fromNetworkFirst(request) : fromCacheFirst(request));
});
