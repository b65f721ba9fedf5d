"use strict";
/*
 * What the PC-98 tests share: the values they hold the programs to, written out once here apart from the
 * programs' own, the picture they paint and the palette it is shown in, how the monitor's colours turn
 * back into colour indices, and the batch lines that run a program through SPAWN.COM.
 */
const fs = require("fs");
const path = require("path");
const {KEY} = require("./pc98");

/* What a level becomes in the bitmap's colour table. */
const INTENSITY = [0x00, 0x01, 0x02, 0x03, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88, 0x99, 0xbb, 0xdd, 0xff];
/* The first ten bytes of the resident palette driver's block. */
const SIGNATURE = Buffer.from("pal98 grb\0", "latin1");

/* Levels of the analog palette the picture is shown in: red k, so that no two colours look alike. */
const PICTURELEVELS = Buffer.from([...Array(16).keys()].flatMap(k => [k, 15 - k, (k * 7) % 16]));
/* What the monitor shows for a level: not level x 17. */
const SHOWN = [0, 16, 32, 48, 69, 85, 101, 117, 138, 154, 170, 186, 207, 223, 239, 255];

/* A pseudo-random generator: the same screens every run. */
function random(seed) {
  let x = seed >>> 0;
  return n => {
    x = (x * 1103515245 + 12345) >>> 0;
    return (x >>> 8) % n;
  };
}

/* Random planes: a swapped plane, line, byte or bit cannot go unseen. */
function planes(seed) {
  let x = seed;
  const out = Buffer.alloc(4 * 32768);
  for (let i = 0; i < out.length; i++) {
    x = (x * 1103515245 + 12345) >>> 0;
    out[i] = x >>> 24;
  }
  return out;
}

/* The colour index of every pixel the monitor shows, row by row; a colour of no index fails. */
function indices(frame) {
  if (frame.width !== 640 || frame.height !== 400)
    throw new Error("the frame is " + frame.width + " x " + frame.height + ", not 640 x 400");
  const index = new Map();
  for (let k = 0; k < 16; k++)
    index.set([0, 1, 2].map(c => SHOWN[PICTURELEVELS[3 * k + c]]).join(), k);
  const out = Buffer.alloc(640 * 400);
  for (let p = 0; p < out.length; p++) {
    const k = index.get([frame.rgb[3 * p], frame.rgb[3 * p + 1], frame.rgb[3 * p + 2]].join());
    if (k === undefined)
      throw new Error("the monitor shows a colour not in the palette at " + (p % 640) + "," + Math.floor(p / 640));
    out[p] = k;
  }
  return out;
}

/* The pixels of a bitmap against the screen's colour indices, from its top left corner; throws at the first. */
function checkpixels(bmp, corner, screen) {
  const width = bmp.readInt32LE(18), height = bmp.readInt32LE(22), stride = Math.ceil(width / 8) * 4;
  const [x1, y1] = corner;
  for (let row = 0; row < height; row++) {
    const y = y1 + height - 1 - row; /* rows are stored bottom up */
    for (let i = 0; i < stride * 2; i++) {
      const b = bmp[bmp.readUInt32LE(10) + row * stride + (i >> 1)];
      const got = i & 1 ? b & 15 : b >> 4, want = screen[y * 640 + x1 + i];
      if (got !== want)
        throw new Error("pixel " + (x1 + i) + "," + y + " is " + got + " in the bitmap, " + want + " on the screen");
    }
  }
}

/* DOS output with its CR LF folded to a line feed; a bare line feed is a fault. */
function dosline(raw) {
  const s = raw ? raw.toString("latin1") : "";
  return s.split("\r\n").length === s.split("\n").length ? s.replace(/\r\n/g, "\n") : "(bare LF) " + s;
}

function show(files) {
  return Object.entries(files).sort().map(([k, v]) => k + ":" + v.length).join(" ");
}

/* Everything a scenario or a helper program run through SPAWN.COM is given and leaves. */
class Spawned {
  constructor() {
    this.lines = [];
    this.dos = {};
  }
  /* Batch lines that run prog with tail through SPAWN.COM, its results under R\tag. */
  run(tag, prog, tail, options = "") {
    this.dos["R/" + tag + ".ARG"] = Buffer.from(prog + "\r\n" + tail, "latin1");
    this.lines.push("\\SPAWN \\R\\" + tag + options);
  }
  static results(files, tag) {
    const rc = files["R/" + tag + ".RC"];
    return {
      out: dosline(files["R/" + tag + ".OUT"]),
      err: dosline(files["R/" + tag + ".ERR"]),
      rc: rc && /^\d+\r\n$/.test(rc.toString("latin1")) ? Number(rc.toString("latin1").trim()) : String(rc),
    };
  }
}

/* An offset in TIXELR's block, from its link map. */
function symbol(dosdir, name) {
  const line = fs.readFileSync(path.join(dosdir, "TIXELR.map"), "latin1").split("\n")
                 .find(l => l.trim().split(/\s+/).length === 2 && l.trim().split(/\s+/)[1] === name);
  if (!line)
    throw new Error("no " + name + " in TIXELR.map");
  return parseInt(line.trim().split(/\s+/)[0], 16);
}

/* What PRESS v says: the vectors TIXELR may take, the upper memory link, and the chain with free neighbours merged,
 * as DOS merges them at its next allocation. */
function machine(text) {
  const [head, ...rows] = text.trim().split("\n");
  const blocks = [];
  for (const row of rows) {
    const [seg, owner, size] = row.split(" ").map(f => parseInt(f, 16));
    const last = blocks[blocks.length - 1];
    if (last && owner === 0 && last.owner === 0 && last.seg + 1 + last.size === seg)
      last.size += 1 + size;
    else
      blocks.push({seg, owner, size});
  }
  const words = head.split(" "), link = words.indexOf("link");
  return {vectors: words.slice(0, link), link: words[link + 1], blocks: JSON.stringify(blocks)};
}

/* What PRESS.COM says when a capture kept everything it checks. */
const KEPT = "captured; registers, IF, DTA, PSP and INT 23h/24h kept\n";

/* A key pressed and let go, then time for the machine to take it and for the release to pass before the next. */
async function press(m, code) {
  await m.keys(code);
  await m.sleep(100);
}

/* COPY pressed at each mark GO<tag> in turn, once the program waiting there has settled; next(tag) first. */
async function copyat(m, tags, next = () => {}) {
  for (const tag of tags) {
    next(tag);
    await m.until("GO" + tag);
    await m.sleep(300);
    await press(m, KEY.COPY);
  }
}

/* Once PRESS.COM flips the pages at mark GO<tag>: whether the monitor shows each of the two frames in turn. */
async function flipping(m, tag, frames) {
  await m.until("GO" + tag);
  const seen = new Set();
  for (let tries = 0; tries < 24 && seen.size < 2; tries++) {
    const frame = await m.frame();
    frames.forEach((f, k) => frame.rgb.equals(f.rgb) && seen.add(k));
    await m.sleep(5 + (11 * tries) % 37); /* a frame two retraces on shows the same page: a pause to get out of step */
  }
  return seen.size === 2;
}

/* A suite's failures, one a line, or its one line of success: the exit code. */
function finish(failures, success) {
  console.log(failures.length ? failures.join("\n") : success);
  return failures.length ? 1 : 0;
}

/* Run a suite's main on the command line's words and exit with its code; what it throws is one line, a failure. */
function suite(main) {
  main(process.argv.slice(2)).then(code => process.exit(code), e => {
    console.log(e.message);
    process.exit(1);
  });
}

module.exports = {INTENSITY, SIGNATURE, PICTURELEVELS, SHOWN, KEPT, random, planes, indices, checkpixels, dosline, show, Spawned,
                  symbol, machine, press, copyat, flipping, finish, suite};
