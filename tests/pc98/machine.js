"use strict";
/*
 * One emulated PC-98, in a worker thread of its own so that the thread that started it can always
 * end it, even while the emulator runs without ever giving JavaScript a turn.  It boots with the
 * configuration and files it is given, then answers the starter's requests one at a time (the
 * emulator's file interface takes no second request for the same file while one is under way).
 */
const {parentPort, workerData} = require("worker_threads");
const {load} = require("./guard");

const log = [];
for (const name of ["log", "info", "warn", "error", "debug"])
  console[name] = (...args) => log.push(args.map(String).join(" "));

/* Every file under node, by its path from drive C:'s root in upper case; the package's own left out. */
function walk(node, prefix, out) {
  for (const child of node.nodes || []) {
    const name = prefix + child.name;
    if (name.toLowerCase() === ".jsdos")
      continue;
    if (child.nodes)
      walk(child, name + "/", out);
    else
      out.push(name);
  }
  return out;
}

async function main() {
  const {emulators, stats} = load(workerData.pkgdir);
  const files = Object.entries(workerData.files).map(([path, contents]) => ({path, contents}));
  const ci = await emulators.dosboxXNode([workerData.conf, ...files]);
  if (!stats.guarded)
    throw new Error("the emulator started without the guard");
  ci.events().onStdout(text => log.push(text));
  let frames = 0;
  ci.events().onFrame(() => frames++);
  let exited = false;
  ci.events().onExit(() => exited = true);
  const names = async () => walk(await ci.fsTree(), "", []);

  const ops = {
    async until(name) {
      for (;;) {
        if ((await names()).some(n => n.toUpperCase() === name.toUpperCase()))
          return true;
        if (exited)
          throw new Error("the emulator ended before " + name + " appeared");
        await new Promise(resolve => setTimeout(resolve, 50));
      }
    },
    async files() {
      const out = {};
      for (const name of await names())
        out[name.toUpperCase()] = Buffer.from(await ci.fsReadFile(name));
      return out;
    },
    async remove(name) {
      return ci.fsDeleteFile(name);
    },
    async frame() {
      /*
       * What the monitor shows now.  The emulator sends a frame only when the picture changed: two
       * frames after the request were drawn after it, and a second without one means none is coming.
       */
      const start = frames;
      for (let waited = 0; frames < start + 2 && waited < 1000; waited += 10) {
        if (exited)
          throw new Error("the emulator ended before it drew the screen");
        await new Promise(resolve => setTimeout(resolve, 10));
      }
      return {width: ci.width(), height: ci.height(), rgb: Buffer.from(ci.rgb)};
    },
    async keys(codes) {
      ci.simulateKeyPress(...codes);
      return true;
    },
    async key(code, pressed) {
      ci.sendKeyEvent(code, pressed);
      return true;
    },
    async sleep(ms) {
      await new Promise(resolve => setTimeout(resolve, ms));
      return true;
    },
    async log() {
      return log.join("\n");
    },
    async stats() {
      return stats;
    },
  };

  let queue = Promise.resolve();
  parentPort.on("message", ({id, op, args}) => {
    queue = queue.then(async () => {
      try {
        parentPort.postMessage({id, value: await ops[op](...args)});
      } catch (e) {
        parentPort.postMessage({id, error: e.message});
      }
    });
  });
  parentPort.postMessage({ready: true});
}

main().catch(e => parentPort.postMessage({fatal: e.message}));
