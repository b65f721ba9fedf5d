"use strict";
/*
 * The picture the monitor shows, on an emulated PC-98 with a font file of random glyphs in its C:, so
 * that the emulator's frame and the Linux program draw the same glyphs.
 *
 *   node shown.js HOST_TIXEL DOS_PROGRAM_DIR
 *
 * TIXELR.COM is loaded with -v -m first.  Each screen is painted (graphics in 16 colours of levels that
 * no text colour has), given a text layer and set up by SCREEN.COM, which also dumps the machine's memory;
 * the frame the emulator shows must be, pixel for pixel, what `tixel --visible` makes of that dump, its
 * colours taken through the bitmap's colour table.  Then COPY is pressed while PRESS.COM checks its
 * registers: the screen must stay as it was, and TIXELR's picture must equal the frame too, and be byte
 * for byte the Linux program's.  The steady screens are then shown again under TIXELR -d, and each
 * dump, drawn by `tixel --draw --visible -m`, must be that same picture byte for byte.  Blinking text
 * is drawn as if shown: a frame in its shown phase is waited for.  The text layer off is a screen for
 * TIXELR alone, which watches the calls that switch it.
 */
const childProcess = require("child_process");
const fs = require("fs");
const os = require("os");
const path = require("path");
const {verify} = require("./guard");
const pc98 = require("./pc98");
const {INTENSITY, SHOWN, KEPT, random, planes, Spawned, symbol, machine, copyat, flipping, finish, suite} = require("./common");

/* Levels no text colour has: every component between 1 and 14. */
const GRAPHICSLEVELS = Buffer.from([...Array(16).keys()].flatMap(k => [1 + (k & 3) * 4, 2 + (k >> 2) * 4, 7]));

/* A font file of random glyphs, as emulators take one. */
function font(seed) {
  const r = random(seed), out = Buffer.alloc(288768);
  for (let i = 0; i < out.length; i++)
    out[i] = r(256);
  return out;
}

/* A text layer: code words and attributes of 80 x 25 cells, or of the whole text memory's 4,096. */
class Text {
  constructor(cells = 2000) {
    this.codes = new Uint16Array(cells);
    this.attrs = new Uint8Array(cells);
  }
  put(cell, code, attr) {
    this.codes[cell] = code;
    this.attrs[cell] = attr;
  }
  /* As SCREEN.COM takes them: the code words, then the attributes, but those of the memory switches' cells. */
  bytes() {
    const cells = this.codes.length, attrs = cells === 2000 ? 4000 : 8160, out = Buffer.alloc(2 * cells + attrs);
    for (let c = 0; c < cells; c++) {
      out.writeUInt16LE(this.codes[c], 2 * c);
      if (2 * c < attrs)
        out[2 * cells + 2 * c] = this.attrs[c];
    }
    return out;
  }
}

/* A full-width character: JIS first byte j1 (21h-7Eh), second j2, as its two cells hold it. */
function wide(j1, j2) {
  return j2 << 8 | (j1 - 0x20);
}

/* Cells of every kind: half-width and full-width characters in all eight colours, any attribute but blink. */
function mixed(seed, attrmask, cells = 2000) {
  const r = random(seed), t = new Text(cells);
  for (let c = 0; c < cells; c++) {
    const attr = (r(256) & attrmask) | (r(8) ? 1 : 0);
    if (r(3) === 0 && c % 80 < 79 && c < cells - 1) {
      const w = wide(0x21 + r(0x5D), 0x21 + r(0x5E));
      t.put(c, w, attr);
      t.put(++c, w | 0x80, r(256) & attrmask);
    } else {
      t.put(c, [0x20, 0, r(256)][r(8) ? 2 : r(2)], attr);
    }
  }
  return t;
}

/* The two-cell rule's edges: one-cell rows, rows that need the same code next, the last column. */
function edges() {
  const t = new Text();
  let c = 0;
  const put = (code, attr = 0xE1) => t.put(c++, code, attr);
  for (const j1 of [0x28, 0x29, 0x2A, 0x2B, 0x2C, 0x2F, 0x30, 0x75, 0x76, 0x7E])
    for (const j2 of [0x21, 0x50, 0x7E]) {
      const w = wide(j1, j2);
      put(w, 0x41);
      put(w | 0x80, 0x81); /* the right half, its own attribute not to be used */
      put(w, 0x21);
      put(0x41, 0xC1); /* not the same code: a new character where it matters */
      put(w, 0x61);
      put(w ^ 0x8080, 0xA1); /* the same code but for bit 7 of each byte */
    }
  c = 79;
  put(wide(0x30, 0x30));
  c = 159;
  put(wide(0x76, 0x30));
  return t;
}

/* Every attribute on one glyph, over the graphics. */
function attributes() {
  const t = new Text();
  for (let a = 0; a < 256; a++) {
    t.put(2 * a, 0x41 + (a % 26), a);
    t.put(2 * a + 1, wide(0x30 + (a % 40), 0x21 + a % 90), a & ~2);
  }
  return t;
}

/*
 * Codes whose high byte has bit 7 and no character row (80xxh), beside the codes with rows below 20h and
 * the other special rows: each followed by the same code, the code with bit 7 of its low byte, or a
 * half-width character, in any attribute but blink.
 */
function highbit(seed) {
  const r = random(seed), t = new Text();
  const lows = [0x00, 0x08, 0x0B, 0x0C, 0x0F, 0x21, 0x41, 0x55, 0x56, 0x7F];
  for (let c = 0; c < 2000;) {
    const lo = r(2) ? lows[r(lows.length)] : r(256), hi = [0x80, 0x80, 0x80, 0x01 + r(0x1F), 0x20, 0x81 + r(0x7F)][r(6)];
    const w = hi << 8 | lo, attr = () => (r(256) & 0xFD) | (r(8) ? 1 : 0);
    t.put(c++, w, attr());
    t.put(c++, [w, w ^ 0x80, 0x21 + r(0x5E)][r(3)], attr());
  }
  return t;
}

/*
 * The screens: [name (6 letters at most: a DOS file name with two before it), text layer, SCREEN.COM's settings, whether the
 * second page is painted, whether a memory image cannot tell what the monitor shows, and for a double-buffered game the COPYs
 * pressed while PRESS.COM shows the other page at every vertical retrace].  The text layer's start moved (o) shows the text
 * memory from that byte on, its rows past the memory's end from its start; several display areas (a) change nothing here.
 */
function screens() {
  return [
    ["mixed", mixed(1, 0xFD), "tgf"],
    ["attrs", attributes(), "tgf"],
    ["blink", mixed(2, 0xFF), "tgf"],
    ["simple", mixed(3, 0xFD), "tgfs"],
    ["text20", mixed(4, 0xFD), "tgf2"],
    ["simp20", mixed(5, 0xFD), "tgf2s"],
    ["eight", mixed(6, 0xFD), "tgf8"],
    ["upper", mixed(7, 0xFD), "tgu"],
    ["lower", mixed(8, 0xFD), "tgl"],
    ["page1", mixed(9, 0xFD), "tgfpQ", true],
    ["page0", mixed(10, 0xFD), "tgfPq", true],
    ["nogfx", mixed(11, 0xFD), "tGf"],
    ["notext", mixed(12, 0xFD), "Tgf", false, true],
    ["edges", edges(), "tgf"],
    ["cols40", mixed(13, 0xFD), "tgf4"],
    ["simp40", mixed(14, 0xFD), "tgf4s"],
    ["high80", highbit(15), "tgf"],
    ["high40", highbit(16), "tgf4"],
    ["start", mixed(14, 0xFD, 4096), "tgfo00A0", false, true],
    ["wrap", mixed(15, 0xFD, 4096), "tgf2o1F41", false, true],
    ["areas", mixed(16, 0xFD, 4096), "tgfo00A0a000205000005" + "0A000014", false, true],
    ["flip", mixed(17, 0xFD), "tgfPQ", true, false, 3],
  ];
}

/* What the monitor shows of a bitmap's pixel: its colour through the table, a level as the monitor shows it. */
function shownrgb(bmp) {
  const table = [], offbits = bmp.readUInt32LE(10);
  for (let k = 0; k < (offbits - 54) / 4; k++)
    table.push([2, 1, 0].map(c => SHOWN[INTENSITY.indexOf(bmp[54 + 4 * k + c])]));
  return p => table[bmp[offbits + (399 - Math.floor(p / 640)) * 640 + p % 640]];
}

/* The first pixel where the frame and the bitmap differ, or null. */
function compare(frame, bmp) {
  const rgb = shownrgb(bmp);
  for (let p = 0; p < 640 * 400; p++) {
    const want = [...frame.rgb.subarray(3 * p, 3 * p + 3)], got = rgb(p);
    if (!got || got.join() !== want.join())
      return "pixel " + (p % 640) + "," + Math.floor(p / 640) + " is " + got + " in the picture, " + want +
             " on the screen (index " + bmp[bmp.readUInt32LE(10) + (399 - Math.floor(p / 640)) * 640 + p % 640] + ")";
  }
  return null;
}

/* The marks at which COPY is pressed: one a screen, or one for each press while the pages are flipped. */
function copies(name, flips) {
  return flips ? [...Array(flips).keys()].map(k => name + k) : [name];
}

/* The monitor's frame once it equals want, or the last one tried: blinking text shows in some frames only. */
async function settled(m, want) {
  let frame;
  for (let tries = 0; tries < 12; tries++) {
    frame = await m.frame();
    if (want(frame))
      break;
    await m.sleep(90);
  }
  return frame;
}

async function run(host, dosdir, work, list, seed) {
  const s = new Spawned();
  for (const prog of ["SPAWN", "PAINT", "SCREEN", "TIXELR", "PRESS"])
    s.dos[prog + ".COM"] = fs.readFileSync(path.join(dosdir, prog + ".COM"));
  const glyphs = font(seed);
  s.dos["FONT.ROM"] = glyphs;
  fs.writeFileSync(path.join(work, "font" + seed), glyphs);
  fs.writeFileSync(path.join(work, "levels.rgb"), s.dos["LEVELS.RGB"] = GRAPHICSLEVELS);
  s.dos["PIC0.PLN"] = planes(seed * 7 + 1);
  s.dos["PIC1.PLN"] = planes(seed * 7 + 2);
  /* Loaded first, so that it sees every call that turns the text layer on or off. */
  s.run("BEFORE", "\\PRESS.COM", " v");
  s.run("LOAD", "\\TIXELR.COM", " -v -m \\V");
  for (const [name, text, settings, second, , flips] of list) {
    s.dos[name.toUpperCase() + ".TXT"] = text.bytes();
    s.run("P" + name, "\\PAINT.COM", " \\PIC0.PLN \\LEVELS.RGB");
    if (second) {
      s.run("Q" + name, "\\SCREEN.COM", " \\" + name.toUpperCase() + ".TXT Tq");
      s.run("R" + name, "\\PAINT.COM", " \\PIC1.PLN \\LEVELS.RGB");
    }
    s.run("S" + name, "\\SCREEN.COM", " \\" + name.toUpperCase() + ".TXT " + settings + " \\MEM.BIN");
    s.lines.push(pc98.stop("F" + name));
    if (flips) {
      /* The second page shown steadily, for its frame. */
      s.run("T" + name, "\\SCREEN.COM", " \\" + name.toUpperCase() + ".TXT " + settings + "p");
      s.lines.push(pc98.stop("H" + name));
    }
    for (const tag of copies(name, flips))
      s.run("C" + tag.toUpperCase(), "\\PRESS.COM", (flips ? " f" : " l") + " 3000000 " + symbol(dosdir, "tsrtaken") + " GO" + tag);
    s.lines.push(pc98.stop("A" + name));
  }
  s.run("UNLOAD", "\\TIXELR.COM", " -u");
  s.run("AFTER", "\\PRESS.COM", " v");
  /* The steady screens once more, each dumped by TIXELR -d at COPY, for the Linux program to draw. */
  const steady = list.filter(screen => !screen[5]);
  s.run("LOADD", "\\TIXELR.COM", " -d \\D");
  steady.forEach(([name, , settings, second], k) => {
    s.run("DP" + k, "\\PAINT.COM", " \\PIC0.PLN \\LEVELS.RGB");
    if (second) {
      s.run("DQ" + k, "\\SCREEN.COM", " \\" + name.toUpperCase() + ".TXT Tq");
      s.run("DR" + k, "\\PAINT.COM", " \\PIC1.PLN \\LEVELS.RGB");
    }
    s.run("DS" + k, "\\SCREEN.COM", " \\" + name.toUpperCase() + ".TXT " + settings);
    s.run("DC" + k, "\\PRESS.COM", " l 3000000 " + symbol(dosdir, "tsrtaken") + " GOD" + k);
  });
  s.run("UNLOADD", "\\TIXELR.COM", " -u");
  const presses = steady.length + list.reduce((n, screen) => n + copies(screen[0], screen[5]).length, 0);
  const m = pc98.boot({cpu: "386", files: s.dos, lines: s.lines, seconds: 60 + 40 * presses});
  const failures = [], shown = [];
  let stage = "before the first screen", files;
  try {
    for (const [name, , settings, , hostblind, flips] of list) {
      stage = "at " + name;
      await m.until("F" + name);
      const dump = path.join(work, "mem-" + name);
      fs.writeFileSync(dump, (await m.files())["MEM.BIN"]);
      const dir = fs.mkdtempSync(path.join(work, name + "-"));
      const env = Object.assign({}, process.env, {TIXEL_VRAM: dump, TIXEL_FONT: path.join(work, "font" + seed)});
      const palette = settings.includes("8") ? [] : ["-p" + path.join(work, "levels.rgb")];
      childProcess.execFileSync(host, ["--visible", ...palette, "shot"], {cwd: dir, env, timeout: 60000});
      const bmp = fs.readFileSync(path.join(dir, "shot.bmp"));
      const before = await settled(m, frame => hostblind || !compare(frame, bmp));
      if (!hostblind && compare(before, bmp))
        failures.push(name + ": tixel --visible: " + compare(before, bmp));
      await m.resume("F" + name);
      let other = null;
      if (flips) {
        await m.until("H" + name);
        other = await m.frame();
        await m.resume("H" + name);
      }
      stage = "at " + name + "'s COPY";
      for (const tag of copies(name, flips)) {
        if (flips && !(await flipping(m, tag, [before, other])))
          failures.push(name + ": the monitor did not show both pages in turn while PRESS.COM flipped them");
        await copyat(m, [tag]);
        shown.push({name, before, other, bmp: hostblind || flips ? null : bmp});
      }
      stage = "after " + name + "'s COPY";
      await m.until("A" + name);
      const steady = other || before; /* PRESS.COM shows again the page it found */
      const after = await settled(m, frame => frame.rgb.equals(steady.rgb));
      if (!after.rgb.equals(steady.rgb))
        failures.push(name + ": the screen changed with TIXELR's capture");
      await m.resume("A" + name);
    }
    stage = "at the dumps";
    await copyat(m, steady.map((_, k) => "D" + k));
    files = await m.end();
  } catch (e) {
    m.close();
    return [...failures, "the PC-98 run failed " + stage + ": " + e.message];
  }
  const results = [["LOAD", "COPY now saves C:\\V0001.BMP and on\n"],
                   ...list.flatMap(([name, , , , , flips]) => copies(name, flips).map(tag => ["C" + tag.toUpperCase(), KEPT])),
                   ["UNLOAD", "TIXELR unloaded\n"]];
  for (const [tag, want] of results) {
    const r = Spawned.results(files, tag);
    if (r.out !== want || r.rc !== 0)
      failures.push(tag + ": " + JSON.stringify(r) + ", want " + JSON.stringify(want));
  }
  for (const tag of Object.keys(files).filter(f => /^R\/[PQRST]/.test(f) && f.endsWith(".RC")))
    if (Spawned.results(files, tag.slice(2, -3)).rc !== 0)
      failures.push(tag + " failed: " + JSON.stringify(Spawned.results(files, tag.slice(2, -3))));
  const [was, is] = ["BEFORE", "AFTER"].map(tag => machine(Spawned.results(files, tag).out));
  if (JSON.stringify(was) !== JSON.stringify(is))
    failures.push("after the unload, vectors and memory " + JSON.stringify(is) + ", before " + JSON.stringify(was));
  shown.forEach(({name, before, other, bmp}, k) => {
    const file = "V" + String(k + 1).padStart(4, "0") + ".BMP", pic = files[file];
    if (!pic)
      failures.push(name + ": TIXELR wrote no " + file);
    else if (compare(before, pic) && (!other || compare(other, pic)))
      failures.push(name + ": TIXELR -v: " + compare(before, pic));
    else if (bmp && !pic.equals(bmp))
      failures.push(name + ": TIXELR -v's picture differs from tixel --visible's of the same memory");
  });
  /* Each dump drawn with the load's options is, byte for byte, TIXELR -v's picture of its screen. */
  steady.forEach(([name], k) => {
    const file = "D" + String(k + 1).padStart(4, "0"), dir = fs.mkdtempSync(path.join(work, "draw-" + name + "-"));
    const pic = files["V" + String(shown.findIndex(c => c.name === name) + 1).padStart(4, "0") + ".BMP"];
    if (!files[file + ".DMP"]) {
      failures.push(name + ": TIXELR -d wrote no " + file + ".DMP");
      return;
    }
    fs.writeFileSync(path.join(dir, file + ".DMP"), files[file + ".DMP"]);
    const r = childProcess.spawnSync(host, ["--draw", "--visible", "-m", file + ".DMP"], {cwd: dir, timeout: 60000});
    const drawn = r.status === 0 && fs.readFileSync(path.join(dir, file + ".BMP"));
    if (!drawn)
      failures.push(name + ": tixel --draw --visible -m " + file + ".DMP: exit " + r.status + ", " + r.stderr);
    else if (!pic || !drawn.equals(pic))
      failures.push(name + ": the dump drawn differs from TIXELR -v's picture of the same screen");
  });
  for (const [tag, want] of [["LOADD", "COPY now saves C:\\D0001.DMP and on\n"], ["UNLOADD", "TIXELR unloaded\n"]]) {
    const r = Spawned.results(files, tag);
    if (r.out !== want || r.rc !== 0)
      failures.push(tag + ": " + JSON.stringify(r) + ", want " + JSON.stringify(want));
  }
  return failures;
}

async function main(argv) {
  if (argv.length !== 2) {
    console.log("usage: shown.js HOST_TIXEL DOS_PROGRAM_DIR");
    return 2;
  }
  verify(pc98.PKGDIR);
  const host = path.resolve(argv[0]), dosdir = argv[1];
  const work = fs.mkdtempSync(path.join(os.tmpdir(), "shown-pc98-"));
  try {
    /* As many machines as may run at once, each booted once for its share of the screens. */
    const all = screens(), machines = Math.min(all.length, pc98.MACHINES);
    const parts = [...Array(machines).keys()].map(i => all.filter((_, k) => k % machines === i));
    const failures = (await Promise.all(parts.map((list, i) => run(host, dosdir, work, list, 41 + i)))).flat();
    return finish(failures, all.length + " screens in " + machines + " machines: tixel --visible's and TIXELR -v's "
                                + "pictures equal the monitor's frame, and each other; registers and screen kept; "
                                + "TIXELR -d's dumps drawn into the same pictures");
  } finally {
    fs.rmSync(work, {recursive: true, force: true});
  }
}

suite(main);
