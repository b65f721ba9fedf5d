"use strict";
/*
 * The 256-colour mode of the PC-9821 on the emulated PC-98: TIXEL.COM's and TIXELR.COM's pictures of it.
 *
 *   node colours256.js HOST_TIXEL DOS_PROGRAM_DIR
 *
 * One machine paints a 16-colour picture, captures it with TIXEL.COM and loads TIXELR.COM; then MODE256.COM
 * enters the mode through INT 18h with page 0 on display, later through ports alone with page 1, then at
 * 480 lines, each time with random VRAM in all 16 banks and a palette of 256 different random colours.
 * On each screen TIXEL.COM captures the whole screen, a rectangle (at 480 lines the last 80), and the
 * whole screen with a palette file (which it must not use), and COPY is pressed while PRESS.COM checks
 * its registers.  Every picture must be an
 * 8-bit bitmap whose colour table, read through each pixel's index, gives the frame's colour there, and
 * whose indices are the VRAM's bytes of the page on display; the bank registers, the palette index and
 * its entries, the page registers and the frame must be as before the captures.  Back in 16 colours
 * (left through ports alone), both programs' pictures must be byte for byte the host program's.  Last,
 * TIXELR is loaded again with -v and COPY pressed on a 256-colour screen with text in all eight colours
 * over half of it: its picture must give the frame's colour at every pixel and keep the VRAM's byte as
 * the index wherever the frame shows the graphics.  That screen's VRAM leaves entries 240 to 255 unused,
 * and four of them hold text colours exactly: those colours take them, the other four the unused ones.
 * On one more, whose pixels use every entry, the text colours but white take the nearest, as the rule
 * has them, and the colour table stays the registers'; and the same text over two screens of 480 lines,
 * in the 25- and the 20-line mode.  Then TIXELR is loaded with -d and every screen shown again, and the
 * 16-colour picture last: each dump, drawn by `tixel --draw` (with --visible where TIXELR had -v), must
 * be TIXELR's picture of that screen byte for byte.  Beside it a second machine, slowed so that a capture spans several
 * frames, runs a double-buffered program (flips below).
 */
const childProcess = require("child_process");
const fs = require("fs");
const os = require("os");
const path = require("path");
const pc98 = require("./pc98");
const {PICTURELEVELS, KEPT, random, planes, Spawned, symbol, press, copyat, flipping, finish, suite} = require("./common");

const BANKS = 16 * 32768, PAGE = 8 * 32768;

/* 256 different colours as MODE256.COM takes them: green, red, blue of each. */
function palette(seed) {
  const r = random(seed), seen = new Set(), out = Buffer.alloc(768);
  for (let i = 0; i < 256;) {
    const c = r(1 << 24);
    if (seen.has(c))
      continue;
    seen.add(c);
    out[3 * i] = c >> 16;
    out[3 * i + 1] = (c >> 8) & 255;
    out[3 * i + 2] = c & 255;
    i++;
  }
  return out;
}

function vram(seed) {
  const r = random(seed), out = Buffer.alloc(BANKS);
  for (let i = 0; i < out.length; i++)
    out[i] = r(256);
  return out;
}

/*
 * An 8-bit picture of the rectangle from corner, width w and height h, against the frame and the VRAM's page:
 * the first fault, or nothing.
 */
function check8(bmp, frame, page, [x1, y1, w, h]) {
  if (!bmp)
    return "no picture";
  const size = 1078 + ((w + 3) & ~3) * h;
  const fields = [bmp.toString("latin1", 0, 2), bmp.readUInt32LE(2), bmp.readUInt32LE(10), bmp.readUInt32LE(14),
                  bmp.readInt32LE(18), bmp.readInt32LE(22), bmp.readUInt16LE(26), bmp.readUInt16LE(28),
                  bmp.readUInt32LE(30), bmp.readUInt32LE(46)];
  const want = ["BM", size, 1078, 40, w, h, 1, 8, 0, 0];
  if (bmp.length !== size || fields.join() !== want.join())
    return "length " + bmp.length + ", fields " + fields.join() + "; want " + size + ", " + want.join();
  const stride = (w + 3) & ~3;
  for (let row = 0; row < h; row++) {
    const y = y1 + h - 1 - row;
    for (let i = 0; i < stride; i++) {
      const p = y * 640 + x1 + i, v = bmp[1078 + row * stride + i];
      if (v !== page[p])
        return "pixel " + (x1 + i) + "," + y + " has index " + v + ", the VRAM " + page[p];
      const got = [bmp[56 + 4 * v], bmp[55 + 4 * v], bmp[54 + 4 * v]].join(), shown = [...frame.rgb.subarray(3 * p, 3 * p + 3)].join();
      if (got !== shown)
        return "pixel " + (x1 + i) + "," + y + " is " + got + " in the bitmap, " + shown + " on the monitor";
    }
  }
  for (let k = 0; k < 256; k++)
    if (bmp[57 + 4 * k] !== 0)
      return "colour " + k + " has a reserved byte of " + bmp[57 + 4 * k];
  return null;
}

/*
 * The -v picture of a 256-colour screen with text against the frame, the VRAM's page and the palette
 * (green, red, blue of each): the first fault, or nothing.  Where the frame shows the colour of the
 * pixel's VRAM byte, no text is drawn there and the index must be that byte.
 */
function checkshown(bmp, frame, page, pal) {
  const lines = frame.height;
  if (!bmp || bmp.length !== 1078 + 640 * lines || bmp.readUInt32LE(2) !== bmp.length || bmp.readUInt32LE(10) !== 1078
      || bmp.readInt32LE(22) !== lines || bmp.readUInt16LE(28) !== 8)
    return "not a whole screen's 8-bit picture: " + (bmp ? bmp.length + " bytes" : "none");
  let text = 0;
  for (let y = 0; y < lines; y++)
    for (let x = 0; x < 640; x++) {
      const p = y * 640 + x, v = bmp[1078 + (lines - 1 - y) * 640 + x], k = page[p];
      const got = [bmp[56 + 4 * v], bmp[55 + 4 * v], bmp[54 + 4 * v]].join(), shown = [...frame.rgb.subarray(3 * p, 3 * p + 3)].join();
      if (got !== shown)
        return "pixel " + x + "," + y + " is " + got + " in the bitmap (index " + v + "), " + shown + " on the monitor";
      if (shown !== [pal[3 * k + 1], pal[3 * k], pal[3 * k + 2]].join())
        text++;
      else if (v !== k)
        return "pixel " + x + "," + y + " shows the graphics but has index " + v + ", the VRAM " + k;
    }
  return text ? null : "no text on the monitor";
}

/* Half a screen of text, every cell shown, in the eight colours by turns, for SCREEN.COM. */
function halftext() {
  const text = Buffer.alloc(8000);
  for (let c = 0; c < 1000; c++) {
    text.writeUInt16LE(0x21 + (c * 7) % 94, 2 * c);
    text[4000 + 2 * c] = ((c % 8) << 5) | 1;
  }
  return text;
}

/* The host program's capture of a plane image: the bitmap. */
function hostcapture(host, work, image) {
  const dir = fs.mkdtempSync(path.join(work, "host-"));
  childProcess.execFileSync(host, ["shot"], {cwd: dir, env: Object.assign({}, process.env, {TIXEL_VRAM: image}), timeout: 60000});
  return fs.readFileSync(path.join(dir, "shot.bmp"));
}

/*
 * The screens in 256 colours: how the mode is entered (h: at 480 lines, where the page register, set to 1
 * on L, changes nothing shown), the page shown, the seed of VRAM and palette, and for those from V on,
 * after the 16-colour screen and with TIXELR loaded again with -v, the text over them: "free", with entries
 * the pixels leave free, or "full", every entry used and one text colour exact; and SCREEN.COM's settings
 * for it, 20 text lines on K.
 */
const SCREENS = [["B", "b", 0, 21, false], ["Q", "p", 1, 9821, false], ["L", "h", 1, 480, false],
                 ["V", "p", 0, 98, "free", "t"], ["N", "b", 1, 4242, "full", "t"], ["M", "h", 0, 4800, "free", "t"],
                 ["K", "h", 0, 4824, "free", "t2"]];

/*
 * The entries the text colours take on a screen, by the rule the manual page gives: half by half of the palette
 * (green, red, blue of each), colour by colour, the nearest entry, an exact one whether used or not, else
 * only those the pixels use or a text colour took exactly; then for each colour not exact an entry still
 * free.  Text colour t is all or nothing of blue (bit 0), red (bit 1) and green (bit 2).
 */
function inks(page, pal) {
  const taken = new Array(256).fill(false), far = new Array(8).fill(1 << 16), ink = new Array(8).fill(-1);
  for (const k of page)
    taken[k] = true;
  for (let half = 0; half < 256; half += 128)
    for (let t = 0; t < 8; t++)
      for (let e = half; e < half + 128; e++) {
        const d = Math.abs(pal[3 * e + 2] - (t & 1 ? 255 : 0)) + Math.abs(pal[3 * e] - (t & 4 ? 255 : 0))
                  + Math.abs(pal[3 * e + 1] - (t & 2 ? 255 : 0));
        if (d < far[t] && (d === 0 || taken[e])) {
          far[t] = d;
          ink[t] = e;
          taken[e] = taken[e] || d === 0;
        }
      }
  for (let t = 0, e = 0; t < 8; t++) {
    if (far[t] === 0)
      continue;
    while (e < 256 && taken[e])
      e++;
    if (e < 256)
      ink[t] = e++;
  }
  return ink;
}

/*
 * The -v picture of a screen whose text colours do not all find an entry of their own: each text pixel,
 * a text colour on the monitor where the graphics' colour is another, has its colour's entry; every
 * other pixel its VRAM byte, in the frame's colour.  The first fault, or nothing.
 */
function checknearest(bmp, frame, page, pal) {
  if (!bmp || bmp.length !== 257078)
    return "not a whole screen's 8-bit picture: " + (bmp ? bmp.length + " bytes" : "none");
  const ink = inks(page, pal);
  let text = 0;
  for (let y = 0; y < 400; y++)
    for (let x = 0; x < 640; x++) {
      const p = y * 640 + x, v = bmp[1078 + (399 - y) * 640 + x], k = page[p];
      const [r, g, b] = frame.rgb.subarray(3 * p, 3 * p + 3);
      const graphics = r === pal[3 * k + 1] && g === pal[3 * k] && b === pal[3 * k + 2];
      if (!graphics && [r, g, b].every(l => l === 0 || l === 255)) {
        const t = (b ? 1 : 0) | (r ? 2 : 0) | (g ? 4 : 0);
        if (v !== ink[t])
          return "text pixel " + x + "," + y + " in colour " + t + " has index " + v + ", not " + ink[t];
        text++;
      } else if (!graphics || v !== k) {
        return "pixel " + x + "," + y + " has index " + v + ", the VRAM " + k + (graphics ? "" : ", and the monitor shows neither");
      }
    }
  for (let e = 0; e < 256; e++)
    if (bmp[54 + 4 * e] !== pal[3 * e + 2] || bmp[55 + 4 * e] !== pal[3 * e] || bmp[56 + 4 * e] !== pal[3 * e + 1])
      return "colour " + e + " is not the register's, though no entry was free";
  return text ? null : "no text on the monitor";
}

/*
 * A double-buffered program on a 256-colour screen: PRESS.COM shows the other page at every vertical retrace
 * while COPY is pressed three times with TIXELR plain loaded, then three times with -v.  The monitor must be
 * seen showing both pages in turn, and each picture must be one page's as that page shows steadily: its
 * indices the page's VRAM, its colours the page's frame.  The failures.
 */
async function flips(dosdir) {
  const s = new Spawned(), tags = [], FLIPS = 3;
  for (const prog of ["TIXELR", "SPAWN", "PRESS", "MODE256"])
    s.dos[prog + ".COM"] = fs.readFileSync(path.join(dosdir, prog + ".COM"));
  const sc = {vram: vram(3030), palette: palette(3030)};
  s.dos["F.VRM"] = sc.vram;
  s.dos["F.PAL"] = sc.palette;
  const taken = symbol(dosdir, "tsrtaken");
  for (const [option, prefix] of [["", "R"], ["-v ", "V"]]) {
    s.run("L" + prefix, "\\TIXELR.COM", " " + option + "\\" + prefix);
    /* Entered with TIXELR loaded, so that -v sees the text layer turned off. */
    s.run("E" + prefix, "\\MODE256.COM", " p \\F.VRM \\F.PAL 0");
    if (prefix === "R") {
      s.lines.push(pc98.stop("PAGE0"));
      s.run("A1", "\\MODE256.COM", " a 1");
      s.lines.push(pc98.stop("PAGE1"));
      s.run("A0", "\\MODE256.COM", " a 0");
    }
    for (let k = 0; k < FLIPS; k++) {
      tags.push(prefix + k);
      s.run("C" + prefix + k, "\\PRESS.COM", " f 3000000 " + taken + " GO" + prefix + k);
    }
    s.run("U" + prefix, "\\TIXELR.COM", " -u");
  }
  const m = pc98.boot({cpu: "386", files: s.dos, lines: s.lines, seconds: 180, cycles: "fixed 3000"});
  const failures = [], frames = [];
  let files;
  try {
    for (const stop of ["PAGE0", "PAGE1"]) {
      await m.until(stop);
      frames.push(await m.frame());
      await m.resume(stop);
    }
    for (const tag of tags) {
      if (!(await flipping(m, tag, frames)))
        failures.push(tag + ": the monitor did not show both pages in turn while PRESS.COM flipped them");
      await copyat(m, [tag]);
    }
    files = await m.end();
  } catch (e) {
    m.close();
    return [...failures, "the PC-98 run with the pages flipped failed: " + e.message];
  }
  for (const tag of Object.keys(s.dos).filter(k => /^R\/.*\.ARG$/.test(k)).map(k => k.slice(2, -4))) {
    const r = Spawned.results(files, tag), want = /^C/.test(tag) ? KEPT : /^L/.test(tag) ? null : /^U/.test(tag) ? "TIXELR unloaded\n" : "";
    if (r.rc !== 0 || (want !== null && r.out !== want))
      failures.push("flipped pages, " + tag + ": " + JSON.stringify(r));
  }
  for (const name of tags.map(t => t[0] + String(Number(t.slice(1)) + 1).padStart(4, "0") + ".BMP")) {
    const faults = [0, 1].map(p => check8(files[name], frames[p], sc.vram.subarray(p * PAGE, p * PAGE + 256000), [0, 0, 640, 400]));
    if (faults.every(f => f))
      failures.push("flipped pages, " + name + " is neither page's: " + faults.join("; "));
  }
  return failures;
}

async function main([host, dosdir]) {
  const work = fs.mkdtempSync(path.join(os.tmpdir(), "tixel-colours256-"));
  try {
    const failures = (await Promise.all([run(host, dosdir, work), flips(dosdir)])).flat();
    return finish(failures, "TIXEL.COM and TIXELR.COM on the 256-colour screens: every picture as the monitor shows it, "
                            + "one page's while a program flips them, and each dump drawn into TIXELR's picture");
  } finally {
    fs.rmSync(work, {recursive: true, force: true});
  }
}

async function run(host, dosdir, work) {
  const s = new Spawned();
  for (const prog of ["TIXEL", "TIXELR", "SPAWN", "PAINT", "PRESS", "MODE256", "SCREEN"])
    s.dos[prog + ".COM"] = fs.readFileSync(path.join(dosdir, prog + ".COM"));
  s.dos["LEVELS.RGB"] = PICTURELEVELS;
  const picture = planes(2424);
  fs.writeFileSync(path.join(work, "pic"), s.dos["PIC.PLN"] = picture);
  const taken = symbol(dosdir, "tsrtaken");
  const screens = {};
  let shots = 0;

  s.run("PAINT", "\\PAINT.COM", " \\PIC.PLN \\LEVELS.RGB");
  s.run("T16A", "\\TIXEL.COM", " \\T16A");
  s.run("LOAD", "\\TIXELR.COM", " \\R");
  const sixteen = () => {
    s.run("XP", "\\MODE256.COM", " X");
    s.run("PAINT2", "\\PAINT.COM", " \\PIC.PLN \\LEVELS.RGB");
    s.run("T16B", "\\TIXEL.COM", " \\T16B");
    s.run("C16", "\\PRESS.COM", " l 3000000 " + taken + " GO16");
    s.run("UNLOAD", "\\TIXELR.COM", " -u");
    s.run("LOADV", "\\TIXELR.COM", " -v \\V");
  };
  let visibles = 0;
  for (const [tag, how, page, seed, visible, settings] of SCREENS) {
    if (tag === "V")
      sixteen();
    const sc = screens[tag] = {vram: vram(seed), palette: palette(seed), page,
                               shot: visible ? "V" + String(++visibles).padStart(4, "0") + ".BMP"
                                             : "R" + String(++shots).padStart(4, "0") + ".BMP"};
    if (visible === "free") {
      /* Entries 240 to 255 unused; black, white, red and green exactly at 240 to 243. */
      for (let i = 0; i < BANKS; i++)
        sc.vram[i] %= 240;
      [[0, 0, 0], [255, 255, 255], [0, 255, 0], [255, 0, 0]].forEach((grb, k) => sc.palette.set(grb, 3 * (240 + k)));
    } else if (visible === "full") {
      /* Every entry used by the page shown, white exactly at 7: the other colours take the nearest. */
      for (let e = 0; e < 256; e++)
        sc.vram[page * PAGE + e] = e;
      sc.palette.set([255, 255, 255], 3 * 7);
    }
    if (visible)
      s.dos["HALF.TXT"] = halftext();
    s.dos[tag + ".VRM"] = sc.vram;
    s.dos[tag + ".PAL"] = sc.palette;
    if (tag === "Q")
      s.run("X" + tag, "\\MODE256.COM", " x");
    s.run("E" + tag, "\\MODE256.COM", " " + [how, "\\" + tag + ".VRM", "\\" + tag + ".PAL", page].join(" "));
    if (visible)
      s.run("H" + tag, "\\SCREEN.COM", " \\HALF.TXT " + settings);
    s.run("S" + tag, "\\MODE256.COM", " s \\" + tag + "1.STA");
    s.lines.push(pc98.stop("F" + tag));
    if (!visible) {
      s.run("W" + tag, "\\TIXEL.COM", " \\" + tag + "W");
      s.run("R" + tag, "\\TIXEL.COM", (how === "h" ? " -s0,400,639,479" : " -s13,17,100,50") + " \\" + tag + "R");
      s.run("P" + tag, "\\TIXEL.COM", " -p\\LEVELS \\" + tag + "P");
    }
    s.run("C" + tag, "\\PRESS.COM", " l 3000000 " + taken + " GO" + tag);
    s.run("T" + tag, "\\MODE256.COM", " s \\" + tag + "2.STA");
    s.lines.push(pc98.stop("G" + tag));
    if (tag === "L")
      s.run("Z" + tag, "\\MODE256.COM", " H");
  }
  /* Every screen once more, and the 16 colours last, each dumped by TIXELR -d at COPY for Linux to draw. */
  s.run("UNLOADV", "\\TIXELR.COM", " -u");
  s.run("LOADD", "\\TIXELR.COM", " -d \\D");
  /* From 400 lines in 16 colours, as the first screen was entered. */
  s.run("DH", "\\MODE256.COM", " H");
  s.run("DX", "\\MODE256.COM", " X");
  for (const [tag, how, page, , visible, settings] of SCREENS) {
    if (tag === "Q")
      s.run("DX" + tag, "\\MODE256.COM", " x");
    s.run("DE" + tag, "\\MODE256.COM", " " + [how, "\\" + tag + ".VRM", "\\" + tag + ".PAL", page].join(" "));
    if (visible)
      s.run("DH" + tag, "\\SCREEN.COM", " \\HALF.TXT " + settings);
    s.run("DC" + tag, "\\PRESS.COM", " l 3000000 " + taken + " GOD" + tag);
    if (tag === "L")
      s.run("DZ" + tag, "\\MODE256.COM", " H");
  }
  s.run("DXP", "\\MODE256.COM", " X");
  s.run("DPAINT", "\\PAINT.COM", " \\PIC.PLN \\LEVELS.RGB");
  s.run("DC16", "\\PRESS.COM", " l 3000000 " + taken + " GOD16");
  s.run("UNLOADD", "\\TIXELR.COM", " -u");

  const m = pc98.boot({cpu: "386", files: s.dos, lines: s.lines, seconds: 300});
  let files, stage = "before the first screen";
  try {
    for (const [tag] of SCREENS) {
      if (tag === "V") {
        stage = "back in 16 colours";
        await m.until("GO16");
        await m.sleep(300);
        await press(m, pc98.KEY.COPY);
      }
      stage = "on screen " + tag;
      await m.until("F" + tag);
      screens[tag].before = await m.frame();
      await m.resume("F" + tag);
      await m.until("GO" + tag);
      await m.sleep(300);
      await press(m, pc98.KEY.COPY);
      await m.until("G" + tag);
      screens[tag].after = await m.frame();
      await m.resume("G" + tag);
    }
    stage = "at the dumps";
    await copyat(m, [...SCREENS.map(([tag]) => "D" + tag), "D16"]);
    files = await m.end();
  } catch (e) {
    m.close();
    return ["the PC-98 run failed " + stage + ": " + e.message];
  }

  const failures = [];
  for (const tag of Object.keys(s.dos).filter(k => /^R\/.*\.ARG$/.test(k)).map(k => k.slice(2, -4))) {
    const r = Spawned.results(files, tag);
    const want = {LOAD: "COPY now saves C:\\R0001.BMP and on\n", LOADV: "COPY now saves C:\\V0001.BMP and on\n",
                  LOADD: "COPY now saves C:\\D0001.DMP and on\n", UNLOAD: "TIXELR unloaded\n", UNLOADV: "TIXELR unloaded\n",
                  UNLOADD: "TIXELR unloaded\n"}[tag] || (/^D?C/.test(tag) ? KEPT : "");
    if (r.rc !== 0 || r.out !== want || r.err !== "")
      failures.push(tag + ": " + JSON.stringify(r) + ", want exit 0 and " + JSON.stringify(want));
  }
  for (const [tag, how, , , visible] of SCREENS) {
    /* 480 lines are banks 0 to 9, whatever the page register reads. */
    const sc = screens[tag], lines = how === "h" ? 480 : 400, first = lines === 480 ? 0 : sc.page * PAGE;
    const page = sc.vram.subarray(first, first + 640 * lines);
    const pictures = visible ? [] : [[tag + "W.BMP", [0, 0, 640, lines]], [tag + "R.BMP", lines === 480 ? [0, 400, 640, 80] : [8, 17, 93, 34]],
                                     [tag + "P.BMP", [0, 0, 640, lines]], [sc.shot, [0, 0, 640, lines]]];
    if (sc.before.height !== lines)
      failures.push("screen " + tag + ": the monitor shows " + sc.before.height + " lines, not " + lines);
    for (const [name, rect] of pictures) {
      const fault = check8(files[name], sc.before, page, rect);
      if (fault)
        failures.push("screen " + tag + ", " + name + ": " + fault);
    }
    const fault = visible && (visible === "free" ? checkshown : checknearest)(files[sc.shot], sc.before, page, sc.palette);
    if (fault)
      failures.push("screen " + tag + ", " + sc.shot + " (TIXELR -v): " + fault);
    const before = files[tag + "1.STA"], after = files[tag + "2.STA"];
    if (!before || !after || !before.equals(after))
      failures.push("screen " + tag + ": the registers changed: " + (before && before.subarray(0, 11).toString("hex")) + " before, " +
                    (after && after.subarray(0, 11).toString("hex")) + " after");
    else if (!before.subarray(11, 11 + 768).equals(sc.palette) || before[5] !== sc.page || (before[7] & 1) !== 1)
      failures.push("screen " + tag + ": not the mode MODE256.COM set up: " + before.subarray(0, 11).toString("hex"));
    else if (before.subarray(11 + 768).join() !== (lines === 480 ? "1,1" : "0,0"))
      failures.push("screen " + tag + ": 9A0h's readback of index 0Dh and port 9A8h read " + before.subarray(11 + 768).join()
                    + " with " + lines + " lines on the monitor");
    if (!sc.before.rgb.equals(sc.after.rgb))
      failures.push("screen " + tag + ": the monitor shows another picture after the captures");
  }
  const want = hostcapture(host, work, path.join(work, "pic"));
  const sixteenshot = "R" + String(shots + 1).padStart(4, "0") + ".BMP";
  for (const name of ["T16A.BMP", "T16B.BMP", sixteenshot])
    if (!files[name] || !files[name].equals(want))
      failures.push(name + ", in 16 colours, differs from the host program's capture");
  /* Each dump drawn as the load of its picture chose, -v or plain, is that picture byte for byte. */
  [...SCREENS.map(([tag, , , , visible]) => [tag, visible, screens[tag].shot]), ["16", false, sixteenshot]].forEach(([tag, visible, shot], k) => {
    const dump = "D" + String(k + 1).padStart(4, "0") + ".DMP", dir = fs.mkdtempSync(path.join(work, "draw-"));
    if (!files[dump])
      return failures.push("screen " + tag + ": TIXELR -d wrote no " + dump);
    fs.writeFileSync(path.join(dir, dump), files[dump]);
    const r = childProcess.spawnSync(host, ["--draw", ...(visible ? ["--visible"] : []), dump], {cwd: dir, timeout: 60000});
    const drawn = r.status === 0 && fs.readFileSync(path.join(dir, dump.replace(".DMP", ".BMP")));
    if (!drawn)
      failures.push("screen " + tag + ": tixel --draw " + dump + ": exit " + r.status + ", " + r.stderr);
    else if (!files[shot] || !drawn.equals(files[shot]))
      failures.push("screen " + tag + ": " + dump + " drawn differs from TIXELR's " + shot);
  });
  return failures;
}

suite(main);
