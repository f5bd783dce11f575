// The page's files kept for offline play, in a cache of this build's own; the music once it has been
// fetched. A new build's worker takes over as soon as it has its files: the next load gets them, while a
// game under way keeps the code it started with, since the page never reloads itself. An earlier build's
// files stay while a kept game of other rules is played on them: a page whose address names that build
// (`?build=`) is served from its cache, and so is everything the page asks for.
"use strict";

const build = "@KESTRAVA_BUILD@";
const pageFiles = ["@KESTRAVA_FILES@"];
const cacheName = `kestrava-${build}`;
const keptOnceFetched = /\.mp3$/;
const buildName = /^[0-9a-f]{16}$/;

self.addEventListener("install", (event) => {
    event.waitUntil(
        caches
            .open(cacheName)
            .then((cache) => cache.addAll(pageFiles))
            .then(() => self.skipWaiting()),
    );
});

self.addEventListener("activate", (event) => {
    event.waitUntil(self.clients.claim());
});

// The pages say which builds their kept games need (`keepBuilds`); the other earlier builds' files go,
// unless a newer worker is on its way with a cache of its own.
self.addEventListener("message", (event) => {
    const needed = event.data?.keepBuilds;
    if (!Array.isArray(needed)) {
        return;
    }
    const kept = new Set([cacheName, ...needed.map((name) => `kestrava-${name}`)]);
    // Asked once the names are known: a worker installing after that has a cache they do not hold.
    const onItsWay = () => self.registration.installing || self.registration.waiting;
    event.waitUntil(
        caches.keys().then((names) =>
            onItsWay()
                ? undefined
                : Promise.all(names.filter((name) => name.startsWith("kestrava-") && !kept.has(name)).map((name) => caches.delete(name))),
        ),
    );
});

// The cache of the build the address names, when it is still kept; this build's otherwise.
async function cacheFor(address) {
    const named = new URL(address).searchParams.get("build");
    const earlier = `kestrava-${named}`;
    return buildName.test(named ?? "") && (await caches.has(earlier)) ? caches.open(earlier) : caches.open(cacheName);
}

self.addEventListener("fetch", (event) => {
    const { request } = event;
    const address = new URL(request.url);
    if (request.method !== "GET" || address.origin !== self.location.origin) {
        return;
    }
    event.respondWith(
        (async () => {
            const client = request.mode === "navigate" ? null : await self.clients.get(event.clientId);
            const cache = await cacheFor(client?.url ?? request.url);
            const kept = await cache.match(request, { ignoreSearch: true });
            if (kept) {
                return kept;
            }
            const response = await fetch(request);
            if (response.ok && keptOnceFetched.test(address.pathname)) {
                await cache.put(request, response.clone());
            }
            return response;
        })(),
    );
});
