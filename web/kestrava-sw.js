// The page's files kept for offline play, in a cache of this build's own; the music once it has been
// fetched. A new build's worker takes over as soon as it has its files: the next load gets them, while a
// game under way keeps the code it started with, since the page never reloads itself.
"use strict";

const build = "@KESTRAVA_BUILD@";
const pageFiles = ["@KESTRAVA_FILES@"];
const cacheName = `kestrava-${build}`;
const keptOnceFetched = /\.mp3$/;

self.addEventListener("install", (event) => {
    event.waitUntil(
        caches
            .open(cacheName)
            .then((cache) => cache.addAll(pageFiles))
            .then(() => self.skipWaiting()),
    );
});

// Earlier builds' files go once this build's are in place.
self.addEventListener("activate", (event) => {
    event.waitUntil(
        caches
            .keys()
            .then((names) => Promise.all(names.filter((name) => name !== cacheName).map((name) => caches.delete(name))))
            .then(() => self.clients.claim()),
    );
});

self.addEventListener("fetch", (event) => {
    const { request } = event;
    const address = new URL(request.url);
    if (request.method !== "GET" || address.origin !== self.location.origin) {
        return;
    }
    event.respondWith(
        caches.open(cacheName).then(async (cache) => {
            const kept = await cache.match(request, { ignoreSearch: true });
            if (kept) {
                return kept;
            }
            const response = await fetch(request);
            if (response.ok && keptOnceFetched.test(address.pathname)) {
                await cache.put(request, response.clone());
            }
            return response;
        }),
    );
});
