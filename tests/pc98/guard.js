"use strict";
/*
 * The emulator's build yields to JavaScript by unwinding its own stack (asyncify): every function that
 * may be on the stack when it yields saves its locals on the way out and jumps back to where it was on
 * the way in.  Only the functions the build instrumented can do that.  A yield while any other function
 * is on the stack leaves that function half run and brings the machine down ("unreachable") some time
 * later.  The PC-98 video BIOS handler is such a function, and while it waits for the vertical retrace it
 * idles the CPU, which yields.
 *
 * So every import through which the wasm yields is wrapped: it looks at the stack first, and while a
 * frame that cannot be unwound is on it, the yield is skipped, which for a sleep only means that the
 * emulator runs on a little longer before JavaScript gets its turn.  The two imports that must yield to
 * do their work stop the run instead.  Which functions were instrumented is read from the wasm itself:
 * their bodies read or write the global that holds the unwinding state, and the body of the exported
 * asyncify_stop_unwind tells which global that is.  A rewind re-enters the very functions that unwound,
 * so a yield let through is also let through when it is rewound.
 *
 * All of it rests on the exact package build: its files are checked against their SHA-256 first, and
 * every structure relied on is checked again as it is used.  Anything unexpected stops the run with one
 * line; the emulator is never instantiated unguarded.
 */
const crypto = require("crypto");
const fs = require("fs");
const path = require("path");

const VERSION = "8.4.2";
const FILES = {
  "emulators.js": "18b960a4faaa781bff90cbf97aa7978e61dca277ba7544653b7ea99d91fa6d94",
  "wdosbox-x.js": "83e8b6258fb2bf36f4eb1257dffd6df0b5401db250e251abcab41cc28672b182",
  "wdosbox-x.wasm": "45e73a24289965a00f375df065fb21d964d3daa3f8108eba6b4efdd4b1aa8efa",
};
/* The imports that yield, by their function's name in the glue: skipped, or the run stops. */
const YIELDS = {
  syncSleep: "skip",
  _emscripten_sleep: "skip",
  __asyncjs__em_unload: "stop",
  _fd_sync: "stop",
};

class PackageError extends Error {}

function fail(text) {
  throw new PackageError("the emulators package " + VERSION + " is not as the guard expects: " + text);
}

/* The package's dist folder and its files, each checked. */
function verify(pkgdir) {
  let pkg;
  try {
    pkg = JSON.parse(fs.readFileSync(path.join(pkgdir, "package.json"), "utf8"));
  } catch (e) {
    fail("no package.json in " + pkgdir);
  }
  if (pkg.version !== VERSION)
    fail("its version is " + pkg.version);
  const dist = path.join(pkgdir, "dist");
  const files = {};
  for (const [name, want] of Object.entries(FILES)) {
    const data = fs.readFileSync(path.join(dist, name));
    const got = crypto.createHash("sha256").update(data).digest("hex");
    if (got !== want)
      fail(name + " has SHA-256 " + got);
    files[name] = data;
  }
  return {dist, files};
}

/* A reader of the wasm binary format, enough to walk every function body instruction by instruction. */
class Reader {
  constructor(bytes, pos = 0, end = bytes.length) {
    this.b = bytes;
    this.p = pos;
    this.end = end;
  }
  byte() {
    if (this.p >= this.end)
      fail("the wasm ends inside a section");
    return this.b[this.p++];
  }
  u32() {
    let r = 0, shift = 0, b;
    do {
      b = this.byte();
      r += (b & 0x7f) * 2 ** shift;
      shift += 7;
    } while (b & 0x80);
    return r;
  }
  skipleb() {
    while (this.byte() & 0x80)
      ;
  }
  skip(n) {
    this.p += n;
  }
  name() {
    const n = this.u32();
    const s = Buffer.from(this.b.subarray(this.p, this.p + n)).toString("utf8");
    this.p += n;
    return s;
  }
  limits() {
    if (this.byte() & 1)
      this.u32();
    this.u32();
  }
}

/* The immediates of each one-byte opcode, by kind; the opcodes in NOIMM have none, any other stops. */
const IMM = {};
function imm(kind, ...ops) {
  for (const op of ops)
    IMM[op] = kind;
}
imm("block", 0x02, 0x03, 0x04, 0x06);
imm("idx", 0x07, 0x08, 0x09, 0x0c, 0x0d, 0x10, 0x12, 0x18, 0x20, 0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0xd2);
imm("brtable", 0x0e);
imm("idx2", 0x11, 0x13);
imm("types", 0x1c);
for (let op = 0x28; op <= 0x3e; op++)
  imm("memarg", op);
imm("byte", 0x3f, 0x40, 0xd0);
imm("leb", 0x41, 0x42);
imm("f32", 0x43);
imm("f64", 0x44);
imm("fc", 0xfc);
imm("fd", 0xfd);
imm("fe", 0xfe);
const NOIMM = new Set([0x00, 0x01, 0x05, 0x0b, 0x0f, 0x19, 0x1a, 0x1b, 0xd1]);
for (let op = 0x45; op <= 0xc4; op++)
  NOIMM.add(op);

function memarg(r) {
  const align = r.u32();
  if (align & 0x40)
    r.u32(); /* a memory index */
  r.u32();
}

/* The immediates of the 0xFD (vector) opcodes: a memory argument, a lane, 16 bytes, or nothing. */
function vector(r) {
  const op = r.u32();
  if (op <= 11 || op === 92 || op === 93)
    memarg(r);
  else if (op === 12 || op === 13)
    r.skip(16);
  else if (op >= 21 && op <= 34)
    r.skip(1);
  else if (op >= 84 && op <= 91) {
    memarg(r);
    r.skip(1);
  }
}

/* Call onglobal(opcode, index) for every global.get and global.set in the body from pos to end. */
function walkbody(bytes, pos, end, onglobal) {
  const r = new Reader(bytes, pos, end);
  for (let groups = r.u32(); groups > 0; groups--) {
    r.u32();
    r.byte();
  }
  while (r.p < end) {
    const op = r.byte();
    switch (IMM[op]) {
    case "block": {
      const t = r.b[r.p];
      if (t === 0x40 || (t >= 0x6f && t <= 0x7f))
        r.skip(1);
      else
        r.skipleb();
      break;
    }
    case "idx": {
      const i = r.u32();
      if (op === 0x23 || op === 0x24)
        onglobal(op, i);
      break;
    }
    case "idx2":
      r.u32();
      r.u32();
      break;
    case "brtable":
      for (let n = r.u32() + 1; n > 0; n--)
        r.u32();
      break;
    case "types":
      r.skip(r.u32());
      break;
    case "memarg":
      memarg(r);
      break;
    case "byte":
      r.skip(1);
      break;
    case "leb":
      r.skipleb();
      break;
    case "f32":
      r.skip(4);
      break;
    case "f64":
      r.skip(8);
      break;
    case "fc": {
      const sub = r.u32();
      if (sub === 8 || sub === 10 || sub === 12 || sub === 14) {
        r.u32();
        r.u32();
      } else if (sub === 9 || sub === 11 || sub === 13 || (sub >= 15 && sub <= 17))
        r.u32();
      else if (sub > 7)
        fail("an unknown 0xFC opcode " + sub + " in the wasm");
      break;
    }
    case "fd":
      vector(r);
      break;
    case "fe": {
      const sub = r.u32();
      if (sub === 3)
        r.skip(1);
      else
        memarg(r);
      break;
    }
    default:
      if (!NOIMM.has(op))
        fail("an unknown opcode 0x" + op.toString(16) + " in the wasm");
    }
  }
  if (r.p !== end)
    fail("a function body runs past its end");
}

/* The wasm's functions: how many imports come first, every body's place, the exports by name. */
function sections(bytes) {
  if (bytes.readUInt32LE(0) !== 0x6d736100 || bytes.readUInt32LE(4) !== 1)
    fail("wdosbox-x.wasm is not a wasm module");
  const r = new Reader(bytes, 8);
  const mod = {imports: 0, bodies: [], exports: {}};
  while (r.p < bytes.length) {
    const id = r.byte();
    const size = r.u32();
    const end = r.p + size;
    if (id === 2) {
      for (let n = r.u32(); n > 0; n--) {
        r.name();
        r.name();
        const kind = r.byte();
        if (kind === 0) {
          r.u32();
          mod.imports++;
        } else if (kind === 1) {
          r.byte();
          r.limits();
        } else if (kind === 2)
          r.limits();
        else if (kind === 3)
          r.skip(2);
        else if (kind === 4) {
          r.byte();
          r.u32();
        } else
          fail("an import of unknown kind " + kind);
      }
    } else if (id === 7) {
      for (let n = r.u32(); n > 0; n--) {
        const name = r.name();
        const kind = r.byte();
        mod.exports[name] = {kind, index: r.u32()};
      }
    } else if (id === 10) {
      for (let n = r.u32(); n > 0; n--) {
        const len = r.u32();
        mod.bodies.push([r.p, r.p + len]);
        r.skip(len);
      }
    }
    if (r.p > end)
      fail("section " + id + " runs past its end");
    r.p = end;
  }
  return mod;
}

/* The indices, imports counted first, of the functions that can unwind; and the stop export's name. */
function instrumented(wasm, glue) {
  const m = /_asyncify_stop_unwind=wasmExports\["(\w+)"\]/.exec(glue);
  if (!m)
    fail("wdosbox-x.js does not name asyncify_stop_unwind");
  const mod = sections(wasm);
  const stop = mod.exports[m[1]];
  if (!stop || stop.kind !== 0 || stop.index < mod.imports)
    fail("asyncify_stop_unwind is not a function of the wasm");
  const sets = [];
  walkbody(wasm, ...mod.bodies[stop.index - mod.imports], (op, i) => op === 0x24 && sets.push(i));
  if (sets.length !== 1)
    fail("asyncify_stop_unwind sets " + sets.length + " globals");
  const state = sets[0];
  const set = new Set();
  mod.bodies.forEach(([pos, end], k) => {
    let uses = false;
    walkbody(wasm, pos, end, (op, i) => uses = uses || i === state);
    if (uses)
      set.add(k + mod.imports);
  });
  return {set, stopExport: m[1]};
}

/* The frames from the caller of `fn` outwards, as V8 gives them to a stack trace. */
function callers(fn) {
  const limit = Error.stackTraceLimit, prepare = Error.prepareStackTrace;
  Error.stackTraceLimit = Infinity;
  Error.prepareStackTrace = (e, frames) => frames;
  const holder = {};
  Error.captureStackTrace(holder, fn);
  const frames = holder.stack;
  Error.stackTraceLimit = limit;
  Error.prepareStackTrace = prepare;
  return frames;
}

/* The first frame on the way out to the outermost wasm frame that cannot unwind, or null. */
function blocker(frames, set) {
  const wasm = frames.map(f => (f.getFileName() || "").startsWith("wasm://"));
  if (!wasm[0])
    fail("a yielding import called from outside the wasm");
  const last = wasm.lastIndexOf(true);
  for (let i = 0; i <= last; i++) {
    const f = frames[i];
    if (wasm[i]) {
      const m = /:wasm-function\[(\d+)\]:0x[0-9a-f]+$/.exec(String(f));
      if (!m)
        fail("a wasm frame V8 describes as " + String(f));
      if (!set.has(Number(m[1])))
        return "wasm function " + m[1];
    } else if (!/^invoke_\w+$/.test(f.getFunctionName() || ""))
      return "JavaScript " + String(f); /* only the invoke_ glue passes an unwind through */
  }
  return null;
}

/*
 * Load the package's emulators.js with the guard in place: WebAssembly can instantiate the checked
 * wasm only, with its yielding imports wrapped, and nothing else.  Returns the emulators object and
 * the guard's counts: calls of the yielding imports let through and skipped.
 */
function load(pkgdir) {
  const {dist, files} = verify(pkgdir);
  const {set, stopExport} = instrumented(files["wdosbox-x.wasm"], files["wdosbox-x.js"].toString("latin1"));
  const stats = {passed: 0, skipped: 0, guarded: false};
  const instantiate = WebAssembly.instantiate;
  const ours = module => WebAssembly.Module.exports(module).some(e => e.name === stopExport);
  WebAssembly.instantiateStreaming = function () {
    fail("the emulator instantiated its wasm another way");
  };
  const Instance = WebAssembly.Instance;
  WebAssembly.Instance = function (module, imports) {
    if (ours(module))
      fail("the emulator instantiated its wasm another way");
    return new Instance(module, imports);
  };
  WebAssembly.Instance.prototype = Instance.prototype;

  WebAssembly.instantiate = async function (source, imports) {
    const module = source instanceof WebAssembly.Module ? source : await WebAssembly.compile(source);
    if (!ours(module))
      fail("a wasm other than wdosbox-x.wasm was instantiated");
    const env = imports && imports.a;
    const found = {};
    for (const [key, original] of Object.entries(env || {})) {
      const how = typeof original === "function" && YIELDS[original.name];
      if (!how)
        continue;
      found[original.name] = (found[original.name] || 0) + 1;
      const wrapper = function (...args) {
        const why = blocker(callers(wrapper), set);
        if (why === null) {
          stats.passed++;
          return original.apply(this, args);
        }
        if (how === "stop")
          fail(original.name + " would yield with " + why + " on the stack");
        stats.skipped++;
      };
      env[key] = wrapper;
    }
    for (const name of Object.keys(YIELDS))
      if (found[name] !== 1)
        fail("the wasm imports " + name + " " + (found[name] || 0) + " times");
    stats.guarded = true;
    const instance = await instantiate.call(WebAssembly, module, imports);
    return source === module ? instance : {instance, module};
  };

  require(path.join(dist, "emulators.js"));
  globalThis.emulators.pathPrefix = dist + "/";
  return {emulators: globalThis.emulators, stats};
}

module.exports = {load, verify, PackageError};
