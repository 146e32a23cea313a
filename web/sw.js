// Keeps every file of one build in the browser, so the game starts without a network once it
// has been opened. Each build has its own id and cache: a new build's worker fetches all of its
// files before it takes over, then drops the old build's cache. The page itself is asked of the
// network first, so a reload after a new build plays the new build; offline it comes from here.
const BUILD_ID = '@BUILD_ID@';
const CACHE = 'quillmarch-' + BUILD_ID;
const FILES = [@FILES@];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches.keys()
      .then((keys) => Promise.all(keys.filter((k) => k.startsWith('quillmarch-') && k !== CACHE).map((k) => caches.delete(k))))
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
  if (response.ok && new URL(request.url).searchParams.get('v') === BUILD_ID) {
    const cache = await caches.open(CACHE);
    await cache.put(request, response.clone());
  }
  return response;
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(request.mode === 'navigate' ? fromNetworkFirst(request) : fromCacheFirst(request));
});
