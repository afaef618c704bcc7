// Offline play: the files of the first load are kept in the cache when the page
// installs, and each level pack as it is first fetched. Requests go to the network
// first, so a new build is picked up when online, and to the cache when offline.
const CACHE = 'tangle-span-v2';
// One cache for the three games' pages: they share the code, the fonts and the icons.
const FILES = ['./', 'index.html', 'game.js', 'game.wasm', 'fonts/DejaVuSans.ttf', 'fonts/DejaVuSans-Bold.ttf',
               'fonts/fontawesome-webfont.ttf', 'manifest.webmanifest', 'icon.svg', 'icon-192.png', 'icon-512.png',
               'light/', 'light/manifest.webmanifest', 'sudoku/', 'sudoku/manifest.webmanifest'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k !== CACHE).map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(fetch(request).then((response) => {
    if (response.ok) {
      const copy = response.clone();
      caches.open(CACHE).then((cache) => cache.put(request, copy));
    }
    return response;
  }).catch(() => caches.match(request, { ignoreSearch: true })
    .then((hit) => hit || caches.match(request.mode === 'navigate' ? new URL('./', request.url).href : 'index.html'))
    .then((hit) => hit || caches.match('index.html'))));
});
