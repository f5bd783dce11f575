// Offline play and the home screen: the service worker that keeps the page's files, registered once
// the page has loaded, so it never competes with the first screen. A page opened from disk has none.
"use strict";

if ("serviceWorker" in navigator && window.location.protocol !== "file:") {
    window.addEventListener("load", () => {
        navigator.serviceWorker.register("kestrava-sw.js").catch(() => {
            // without it the page plays as before, online
        });
    });
}
