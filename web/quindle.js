// The page around the game: the Module the game's build reads, the status line, and
// window.quindle for the driven page (?driven):
//   quindle.ready      resolves once the game has started (rejects when it cannot)
//   quindle.run(text)  carries out simulator script lines; resolves to the trace lines
//                      written since the previous call, rejects with the line's message
(function () {
  'use strict';
  var status = document.getElementById('status');
  var started, failed;
  var ready = new Promise(function (resolve, reject) { started = resolve; failed = reject; });
  // A page that fails to start still answers, so that a waiting test hears why.
  ready.catch(function () {});

  // The second package (the fonts and the rooms' pictures, most of the bytes) comes
  // after the first frame on a player's page, and at once on a driven one, which starts
  // only when it is in.
  var laterAsked = false;
  function loadLater() {
    if (laterAsked) return;
    laterAsked = true;
    var script = document.createElement('script');
    script.src = 'later.js';
    document.body.appendChild(script);
  }
  if (/[?&]driven(&|=|$)/.test(window.location.search)) loadLater();

  window.Module = {
    canvas: document.getElementById('canvas'),
    print: function (text) { console.log(text); },
    printErr: function (text) { console.warn(text); },
    onGameStarted: function () {
      // Since navigation, for the budgets (bench/web_budget.mjs).
      window.quindle.firstFrameMs = performance.now();
      status.style.display = 'none';
      loadLater();
      started();
    },
    onGameFailed: function (message) {
      status.textContent = '시작할 수 없습니다: ' + message;
      failed(new Error(message));
    },
    onGameClosed: function () {
      status.style.display = '';
      status.textContent = '게임이 끝났습니다.';
    },
    onAbort: function (what) {
      failed(new Error('the game stopped: ' + what));
    }
  };

  function runNow(text) {
    var M = window.Module;
    return new Promise(function (resolve, reject) {
      function finish(code) {
        var trace = M.UTF8ToString(M._quindle_take_trace());
        if (code === 0) {
          resolve(trace);
          return;
        }
        var error = new Error(M.UTF8ToString(M._quindle_last_error()));
        error.trace = trace;
        reject(error);
      }
      function step(code) {
        // 1: a line waits for the network, whose answers come with the event loop.
        if (code === 1) setTimeout(function () { step(M._quindle_continue()); }, 1);
        else finish(code);
      }
      step(M.ccall('quindle_run', 'number', ['string'], [String(text)]));
    });
  }

  // Calls run one after another, as a script would.
  var queue = ready;
  window.quindle = {
    ready: ready,
    run: function (text) {
      var result = queue.then(function () { return runNow(text); });
      queue = result.catch(function () {});
      return result;
    }
  };
})();
