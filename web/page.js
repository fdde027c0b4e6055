// What the game's page needs of the browser beyond Emscripten's html5 API: its address,
// new tabs for links, the history's back step as the back key, and the tab going out
// of sight and back.
mergeInto(LibraryManager.library, {
  quindle_page_query: function () {
    return allocateUTF8(window.location.search || '');
  },

  quindle_page_origin: function () {
    return allocateUTF8(window.location.origin);
  },

  quindle_page_open: function (urlPtr) {
    var url = UTF8ToString(urlPtr);
    // Only web addresses: a link from the server must not run script in the page.
    if (!/^https?:\/\//i.test(url)) {
      console.warn('W/host: not opening ' + url);
      return;
    }
    window.open(url, '_blank', 'noopener');
  },

  // The history gets one step of its own; going back from it is the device back key,
  // after which the step is put back, so the page itself is never left that way.
  quindle_page_watch_history: function (onBack) {
    history.pushState({quindle: 1}, '');
    window.addEventListener('popstate', function () {
      history.pushState({quindle: 1}, '');
      {{{ makeDynCall('v', 'onBack') }}}();
    });
  },

  quindle_page_watch_visibility: function (onChange) {
    document.addEventListener('visibilitychange', function () {
      {{{ makeDynCall('vi', 'onChange') }}}(document.hidden ? 1 : 0);
    });
  },

  // The canvas fills the window; its pixels follow devicePixelRatio so that it stays sharp.
  quindle_page_fit_canvas: function (widthOut, heightOut) {
    var canvas = Module.canvas;
    var ratio = window.devicePixelRatio || 1;
    var width = Math.max(1, Math.round(canvas.clientWidth * ratio));
    var height = Math.max(1, Math.round(canvas.clientHeight * ratio));
    if (canvas.width !== width) canvas.width = width;
    if (canvas.height !== height) canvas.height = height;
    HEAP32[widthOut >> 2] = width;
    HEAP32[heightOut >> 2] = height;
  },

  // Frame pixels per CSS pixel, for placing touches.
  quindle_page_pixel_ratio: function () {
    var canvas = Module.canvas;
    return canvas.clientWidth > 0 ? canvas.width / canvas.clientWidth : 1;
  },

  quindle_page_started: function () {
    if (Module.onGameStarted) Module.onGameStarted();
  },

  quindle_page_failed: function (messagePtr) {
    if (Module.onGameFailed) Module.onGameFailed(UTF8ToString(messagePtr));
  },

  quindle_page_closed: function () {
    if (Module.onGameClosed) Module.onGameClosed();
  }
});
