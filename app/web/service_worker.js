// Keeps the game's files so it starts and plays with no network after the first visit. Each
// build has a cache of its own, named from the files' content: a new build is fetched whole
// beside the old one, takes over once it is complete, and then the older caches go.
'use strict';

var CACHE = '@CACHE@';
var FILES = @FILES@;
var PREFIX = 'powerhoop-';

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(CACHE).then(function (cache) {
    // Revalidated, so no file of an older build comes from the browser's HTTP cache.
    return cache.addAll(FILES.map(function (name) {
      return new Request(name, {cache: 'no-cache'});
    }));
  }).then(function () {
    return self.skipWaiting();
  }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (name) {
      return name.indexOf(PREFIX) === 0 && name !== CACHE;
    }).map(function (name) {
      return caches.delete(name);
    }));
  }).then(function () {
    return self.clients.claim();
  }));
});

// The page, whatever its query (?debug), and each file from the cache; anything else from the
// network.
self.addEventListener('fetch', function (event) {
  var request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) {
    return;
  }
  var navigation = request.mode === 'navigate';
  event.respondWith(caches.open(CACHE).then(function (cache) {
    return cache.match(navigation ? 'index.html' : request, {ignoreSearch: navigation});
  }).then(function (kept) {
    return kept || fetch(request);
  }));
});
