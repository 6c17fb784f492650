// SPDX-License-Identifier: GPL-3.0-or-later
// The page around the browser game: its start-up question, the data's progress, the canvas sized
// to the page in device pixels, the sounds, and the messages of a game that could not start.
'use strict';
(function () {
    const element = (id) => document.getElementById(id);
    const canvas = element('canvas');
    const parameters = new URLSearchParams(window.location.search);

    function hasWebGl2() {
        try {
            return !!document.createElement('canvas').getContext('webgl2');
        } catch (error) {
            return false;
        }
    }

    if (!hasWebGl2()) {
        element('loading').hidden = true;
        element('no-webgl').hidden = false;
        console.log('Quendra: no WebGL 2');
        return;
    }

    // One sound at a time, as the desktop game plays them: each WAV file of the preloaded data
    // decoded once. A browser lets a page sound only after a key press or click: a looping
    // sound asked for before that starts then.
    const sound = {
        context: null,
        decoded: new Map(),
        source: null,
        looping: null,
        turn: 0,
        unlock() {
            if (!this.context) {
                const Context = window.AudioContext || window.webkitAudioContext;
                if (!Context) return;
                this.context = new Context();
            }
            this.context.resume().then(() => {
                if (this.looping && !this.source) this.start(this.looping, true);
            });
        },
        play(path, looping) {
            this.looping = looping ? path : null;
            if (this.context && this.context.state === 'running') this.start(path, looping);
            else this.halt();
        },
        stop() {
            this.looping = null;
            this.halt();
        },
        halt() {
            ++this.turn;
            if (this.source) {
                try { this.source.stop(); } catch (error) { /* already ended */ }
                this.source = null;
            }
        },
        buffer(path) {
            if (!this.decoded.has(path)) {
                let bytes;
                try {
                    bytes = Module.FS.readFile(path);
                } catch (error) {
                    return Promise.resolve(null);
                }
                const copy = bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength);
                this.decoded.set(path, this.context.decodeAudioData(copy).catch(() => null));
            }
            return this.decoded.get(path);
        },
        start(path, looping) {
            this.halt();
            const turn = this.turn;
            this.buffer(path).then((buffer) => {
                if (!buffer || turn !== this.turn) return;
                const source = this.context.createBufferSource();
                source.buffer = buffer;
                source.loop = looping;
                source.connect(this.context.destination);
                source.onended = () => { if (this.source === source) this.source = null; };
                source.start();
                this.source = source;
            });
        },
    };
    const unlockSound = () => sound.unlock();
    window.addEventListener('keydown', unlockSound, true);
    window.addEventListener('pointerdown', unlockSound, true);

    let answered = false;
    let runtimeReady = false;
    let started = false;
    let lastRatio = window.devicePixelRatio || 1;

    function pageSize() {
        const ratio = window.devicePixelRatio || 1;
        return [Math.round(window.innerWidth * ratio), Math.round(window.innerHeight * ratio), ratio];
    }

    // The canvas's pixels follow the page's area and its device pixel ratio; the game hears of
    // both as a new window size and a new content scale.
    function fitCanvas() {
        if (!started) return;
        const [width, height, ratio] = pageSize();
        if (canvas.width !== width || canvas.height !== height) Module.setCanvasSize(width, height);
        if (ratio !== lastRatio) {
            lastRatio = ratio;
            Module._quendra_page_scale_changed();
        }
    }
    window.addEventListener('resize', fitCanvas);
    document.addEventListener('fullscreenchange', fitCanvas);

    // Keys the game uses that the browser would take for itself (help, find, reload, scrolling).
    const gameKeys = /^(F([1-9]|10)|Arrow(Up|Down|Left|Right)| |Tab|Backspace)$/;
    window.addEventListener('keydown', (event) => {
        if (started && gameKeys.test(event.key)) event.preventDefault();
    }, true);

    function start() {
        if (started || !answered || !runtimeReady) return;
        started = true;
        element('intro').hidden = true;
        canvas.hidden = false;
        canvas.focus();
        Module.callMain([]);
    }

    function answer(yes) {
        if (answered) return;
        answered = true;
        Module.quendraFullScreen = yes;
        element('question').hidden = true;
        // Only the click itself may make the page full screen.
        if (yes && document.documentElement.requestFullscreen) {
            document.documentElement.requestFullscreen().catch(() => {});
        }
        start();
    }
    element('yes').addEventListener('click', () => answer(true));
    element('no').addEventListener('click', () => answer(false));
    element('question').addEventListener('keydown', (event) => {
        if (event.key === 'Escape') answer(false);
    });

    function showProgress(text) {
        const counts = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text || '');
        if (counts) element('progress').value = Number(counts[1]) / Number(counts[2]);
        if (!text) {
            element('progress').value = 1;
            element('loading').hidden = true;
        }
    }

    window.Module = {
        canvas,
        quendraFullScreen: false,
        quendraSound: sound,
        print: (text) => console.log(text),
        printErr: (text) => console.error(text),
        setStatus: showProgress,
        // The game's environment, as page parameters: QUENDRA_SEED=5 lays out every field from
        // seed 5, as on the desktop.
        preRun: [() => {
            for (const [name, value] of parameters) {
                if (/^QUENDRA_[A-Z_]+$/.test(name)) Module.ENV[name] = value;
            }
        }],
        onRuntimeInitialized: () => {
            runtimeReady = true;
            showProgress('');
            start();
        },
        quendraShowError: (title, message) => {
            element('error-title').textContent = title;
            element('error-text').textContent = message;
            element('error').hidden = false;
            canvas.hidden = true;
            if (document.fullscreenElement) document.exitFullscreen().catch(() => {});
        },
        onExit: (status) => {
            if (status === 0) {
                canvas.hidden = true;
                element('ended').hidden = false;
            }
            if (document.fullscreenElement) document.exitFullscreen().catch(() => {});
        },
    };

    element('question').hidden = false;
    element('yes').focus();
    const game = document.createElement('script');
    game.src = 'quendra.js';
    document.body.appendChild(game);
})();
