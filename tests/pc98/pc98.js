"use strict";
/*
 * The emulated PC-98 for tests: boot it with files on drive C:, run a batch of DOS commands, and
 * between them look at the screen, press keys and read the files back.
 *
 *   const pc98 = require("./pc98");
 *   const m = await pc98.boot({files: {"TIXEL.COM": bytes}, lines: ["PAINT PIC.PLN", pc98.stop("SHOWN"),
 *                                                                    "TIXEL shot"]});
 *   await m.until("SHOWN");          // the batch waits at its stop until resume()
 *   const frame = await m.frame();    // {width, height, rgb}: what the monitor shows
 *   await m.keys(pc98.KEY.ENTER);     // key codes as the emulator takes them
 *   await m.resume("SHOWN");
 *   const files = await m.end();      // every file of drive C:, by upper-case path; the machine ends
 *
 * An emulated machine keeps a core busy, so no more of them run at once than MACHINES: one a core
 * this process may use, or fewer where TIXEL_PC98_MACHINES says so (ctest gives each suite as many
 * cores as it says it takes, and that many machines).  A machine booted beyond them waits for one to
 * end before it starts.
 *
 * Every machine has a deadline (seconds, default 60), a guard against a hang that counts from its own
 * start, not from its wait for a core: at the deadline, or when the emulator or the package guard
 * fails, every pending call rejects with one line saying why, and the worker thread that runs the
 * machine is ended.
 */
const os = require("os");
const path = require("path");
const {Worker} = require("worker_threads");

/* The package's folder: TIXEL_EMULATORS, or the node_modules beside this file. */
const PKGDIR = process.env.TIXEL_EMULATORS || path.join(__dirname, "node_modules", "emulators");

const KEY = {ENTER: 257, SPACE: 32, ESCAPE: 256, COPY: 354, A: 65, B: 66};

const MACHINES = Math.max(1, Math.min(os.availableParallelism(), Number(process.env.TIXEL_PC98_MACHINES) || Infinity));
let running = 0;
const waiting = [];

/* A core for one machine: at once while fewer than MACHINES run, otherwise when one ends. */
function core() {
  if (running < MACHINES) {
    running++;
    return Promise.resolve();
  }
  return new Promise(resolve => waiting.push(resolve));
}

/* A machine's core given back: to the first one waiting, if any. */
function release() {
  const next = waiting.shift();
  if (next)
    next();
  else
    running--;
}

/* Batch lines that stop the batch until resume(name): the file NAME.STP appears while it waits. */
function stop(name) {
  return "ECHO " + name + ">" + name + ".STP\nPAUSE>NUL";
}

function config(cpu, lines, cycles) {
  return [
    "[sdl]", "autolock=false",
    "[dosbox]", "machine=pc98", "memsize=4",
    "[cpu]", "core=normal", "cputype=" + cpu, "cycles=" + cycles,
    "[mixer]", "nosound=true",
    "[autoexec]", "@ECHO OFF", "mount c .", "c:", ...lines, stop("END"), "",
  ].join("\n");
}

class Machine {
  constructor(options) {
    this.pending = new Map();
    this.next = 0;
    this.failure = null;
    this.worker = null;
    this.ready = new Promise((resolve, reject) => this.pending.set("ready", {resolve, reject}));
    this.ready.catch(() => {});
    core().then(() => this.start(options));
  }

  start(options) {
    if (this.failure)
      return release(); /* closed while it waited */
    const seconds = options.seconds || 60;
    const files = {};
    for (const [name, data] of Object.entries(options.files || {}))
      files[name] = new Uint8Array(data);
    this.worker = new Worker(path.join(__dirname, "machine.js"), {
      workerData: {pkgdir: PKGDIR, conf: config(options.cpu || "auto", options.lines || [], options.cycles || "max"), files},
    });
    this.worker.on("message", m => this.message(m));
    this.worker.on("error", e => this.fail("the emulator failed: " + e.message));
    this.worker.on("exit", () => this.fail("the emulator's thread ended"));
    this.timer = setTimeout(() => this.fail("the machine ran past its " + seconds + " seconds"), seconds * 1000);
  }

  message(m) {
    if (m.ready)
      return this.settle("ready", {value: true});
    if (m.fatal)
      return this.fail(m.fatal);
    this.settle(m.id, m);
  }

  settle(id, m) {
    const p = this.pending.get(id);
    this.pending.delete(id);
    if (p && "error" in m)
      p.reject(new Error(m.error));
    else if (p)
      p.resolve(m.value);
  }

  /* Reject everything pending and end the thread; the first reason is the one kept. */
  fail(text) {
    this.failure = this.failure || text;
    for (const p of this.pending.values())
      p.reject(new Error(this.failure));
    this.pending.clear();
    this.close();
  }

  close() {
    this.failure = this.failure || "the machine has ended";
    if (!this.worker)
      return; /* not started yet: start() gives its core back */
    clearTimeout(this.timer);
    this.worker.removeAllListeners("exit");
    this.worker.terminate();
    this.worker = null;
    release();
  }

  async call(op, ...args) {
    await this.ready;
    if (this.failure)
      throw new Error(this.failure);
    const id = this.next++;
    return new Promise((resolve, reject) => {
      this.pending.set(id, {resolve, reject});
      this.worker.postMessage({id, op, args});
    });
  }

  /* Wait until the batch reaches the stop of that name. */
  until(name) {
    return this.call("until", name + ".STP");
  }
  async resume(name) {
    await this.call("remove", name + ".STP");
    await this.call("keys", [KEY.ENTER]);
  }
  async frame() {
    const f = await this.call("frame");
    return {width: f.width, height: f.height, rgb: Buffer.from(f.rgb)};
  }
  /*
   * Each code pressed, then all let go: the package sends the releases at once, stamped 16 ms ahead.
   * A key sent before that stamp is out of order: it is lost, and so are the keys after it, none of
   * them reaching the keyboard port, whatever runs in the machine.
   */
  keys(...codes) {
    return this.call("keys", codes);
  }
  key(code, pressed) {
    return this.call("key", code, pressed);
  }
  sleep(ms) {
    return this.call("sleep", ms);
  }
  async files() {
    const files = await this.call("files");
    for (const name of Object.keys(files))
      files[name] = Buffer.from(files[name]);
    return files;
  }
  log() {
    return this.call("log");
  }
  stats() {
    return this.call("stats");
  }
  /* Wait for the batch's end; every file of drive C:, and the machine ends. */
  async end() {
    try {
      await this.until("END");
      return await this.files();
    } finally {
      this.close();
    }
  }
}

function boot(options) {
  return new Machine(options);
}

module.exports = {boot, stop, KEY, PKGDIR, MACHINES};
