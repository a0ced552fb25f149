// Keeps one build of the site whole for starts without the network. Every
// build's files live in a folder named after the build, so a page asks only
// for its own build's files; this worker holds them with the page that asks
// for them, under one cache per build. A newer build's worker installs beside
// this one and waits: the page lets it take over only before the game has
// started (see index.html), or it does when no page of the old build is left.
// The caches of earlier builds go when a page of this one runs the game.
const BUILD = '@QT_BUILD@';
const FILES = JSON.parse('@QT_FILES@');
const CACHE = 'quarterturn-' + BUILD;
const scope = new URL(self.registration.scope);

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    // The page must be this build's: a server updated meanwhile fails the
    // install, and the next visit tries again with the newer worker.
    const page = await fetch(new Request('./', {cache: 'reload'}));
    if (!page.ok || !(await page.clone().text()).includes(BUILD + '/index.js'))
      throw new Error('the page on the server is not build ' + BUILD);
    await cache.put('./', page);
    // Straight from the server: the HTTP cache's entries may be another
    // build's (the manifest, the icons), and waiting on them can stall.
    await cache.addAll(FILES.filter((f) => f !== './').map((f) => new Request(f, {cache: 'no-store'})));
  })());
});

// Earlier builds' caches go once a page of this build runs the game (it says
// so): a page of an earlier build still loading when this worker took over,
// or still there while its reload fetches this build, keeps its files.
async function dropEarlierBuilds() {
  const names = await caches.keys();
  await Promise.all(names.filter((n) => n.startsWith('quarterturn-') && n !== CACHE).map((n) => caches.delete(n)));
}

self.addEventListener('activate', (event) => {
  event.waitUntil(self.clients.claim());
});

self.addEventListener('message', (event) => {
  if (event.data === 'take-over') self.skipWaiting();
  if (event.data === 'running ' + BUILD) event.waitUntil(dropEarlierBuilds());
});

function isThePage(url) { return url.pathname === scope.pathname || url.pathname === scope.pathname + 'index.html'; }

self.addEventListener('fetch', (event) => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== scope.origin) return;
  if (request.mode === 'navigate' ? !isThePage(url) : !url.pathname.startsWith(scope.pathname)) return;
  if (request.mode === 'navigate') {
    event.respondWith(caches.open(CACHE).then((cache) => cache.match('./')).then((kept) => kept || fetch(request)));
    return;
  }
  // This build's copy first (the manifest and icons have one name in every
  // build); a build's own files are found in whichever cache holds them.
  const options = {ignoreSearch: true};
  event.respondWith(caches.open(CACHE)
                        .then((cache) => cache.match(request, options))
                        .then((kept) => kept || caches.match(request, options))
                        .then((kept) => kept || fetch(request)));
});
