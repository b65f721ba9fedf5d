"use strict";
/*
 * What a capture costs the program in the foreground, side by side in one emulated PC-98 at fixed cycles,
 * so that the emulated time is the machine's work and not the host's. One screen of text over 16-colour
 * graphics, then: TIXEL.COM run from the DOS prompt (loading included), TIXELR plain, -v and -d (the
 * dump) from INT 28h, and the floor, CAPCOST.COM reading the same planes and writing as many bytes to the
 * same disk in five writes; then the same text over a 256-colour screen of random VRAM, and the four
 * captures of it. The clock is the vertical retrace, counted by CAPCOST.COM, turned into seconds by the frames it
 * counts while the emulator runs 10,000,000 instructions (DOS's clock here is the host's, in whole
 * seconds). Not a test: nothing passes or fails on a time.
 *
 *   node bench/capture.js DOS_PROGRAM_DIR [CYCLES...]     (cycles a millisecond; 8000 and 20000 by default)
 */
const fs = require("fs");
const path = require("path");
const tests = path.join(__dirname, "..", "tests", "pc98");
const {verify} = require(path.join(tests, "guard"));
const pc98 = require(path.join(tests, "pc98"));
const {PICTURELEVELS, planes, random, Spawned, symbol} = require(path.join(tests, "common"));

/* Captures a run: the floor's are too short for the clock to count in tens. */
const RUNS = 3, CAPTURES = 20, FLOORS = 400;

/* The captures, each run RUNS times: its tag, its name in the table, and what the batch runs. */
const ROWS = [
  ["F", "floor (CAPCOST.COM, 5 writes)", (s, k) => s.run("F" + k, "\\CAPCOST.COM", " f " + FLOORS + " \\F.BMP"), FLOORS],
  ["W", "the floor in writes of 320 bytes", (s, k) => s.run("W" + k, "\\CAPCOST.COM", " f " + FLOORS + " \\F.BMP 320"), FLOORS],
  ["T", "TIXEL.COM from the DOS prompt", (s, k) => s.run("T" + k, "\\CAPCOST.COM", " x " + CAPTURES
                                                           + " \\TIXEL.COM \\T.BMP")],
  ["P", "TIXELR plain, from INT 28h", null],
  ["V", "TIXELR -v, from INT 28h", null],
  ["D", "TIXELR -d, from INT 28h", null],
];
/* The same on the 256-colour screen, their tags with an 8 for the bytes a pixel. */
const ROWS256 = [
  ["T8", "TIXEL.COM from the DOS prompt", (s, k) => s.run("T8" + k, "\\CAPCOST.COM", " x " + CAPTURES
                                                             + " \\TIXEL.COM \\T.BMP")],
  ["P8", "TIXELR plain, from INT 28h", null],
  ["V8", "TIXELR -v, from INT 28h", null],
  ["D8", "TIXELR -d, from INT 28h", null],
];

function screen(dosdir) {
  const s = new Spawned();
  for (const prog of ["SPAWN", "PAINT", "SCREEN", "TIXEL", "TIXELR", "CAPCOST", "MODE256"])
    s.dos[prog + ".COM"] = fs.readFileSync(path.join(dosdir, prog + ".COM"));
  s.dos["LEVELS.RGB"] = PICTURELEVELS;
  s.dos["PIC.PLN"] = planes(7);
  /* Every cell a half-width character in one of the eight colours, shown. */
  const text = Buffer.alloc(8000);
  for (let c = 0; c < 2000; c++) {
    text.writeUInt16LE(0x21 + (c * 7) % 94, 2 * c);
    text[4000 + 2 * c] = ((c % 8) << 5) | 1;
  }
  s.dos["TEXT.BIN"] = text;
  /* The 256-colour screen: random VRAM in all 16 banks, random colours. */
  const r = random(256), vram = Buffer.alloc(16 * 32768), palette = Buffer.alloc(768);
  for (let i = 0; i < vram.length; i++)
    vram[i] = r(256);
  for (let i = 0; i < palette.length; i++)
    palette[i] = r(256);
  s.dos["B.VRM"] = vram;
  s.dos["B.PAL"] = palette;
  s.run("PAINT", "\\PAINT.COM", " \\PIC.PLN \\LEVELS.RGB");
  s.run("SCREEN", "\\SCREEN.COM", " \\TEXT.BIN tgf");
  s.run("C", "\\CAPCOST.COM", " c");
  return s;
}

async function measure(dosdir, cycles) {
  const s = screen(dosdir), flag = symbol(dosdir, "pending");
  for (const [tag, , run] of ROWS.slice(0, 3))
    for (let k = 0; k < RUNS; k++)
      run(s, k);
  const resident = (tag, options) => {
    s.run("L" + tag, "\\TIXELR.COM", options + " \\" + tag);
    for (let k = 0; k < RUNS; k++)
      s.run(tag + k, "\\CAPCOST.COM", " t " + CAPTURES + " " + flag);
    s.run("U" + tag, "\\TIXELR.COM", " -u");
  };
  resident("P", "");
  resident("V", " -v");
  resident("D", " -d");
  s.run("E8", "\\MODE256.COM", " p \\B.VRM \\B.PAL 0");
  s.run("H8", "\\SCREEN.COM", " \\TEXT.BIN t");
  for (let k = 0; k < RUNS; k++)
    ROWS256[0][2](s, k);
  resident("P8", "");
  resident("V8", " -v");
  resident("D8", " -d");
  const m = pc98.boot({cpu: "386", cycles: "fixed " + cycles, files: s.dos, lines: s.lines, seconds: 900});
  const files = await m.end();
  const count = tag => {
    const r = Spawned.results(files, tag), v = Number(r.out.trim().split(/\s+/).pop());
    if (r.rc !== 0 || !(v > 0))
      throw new Error(tag + ": exit code " + r.rc + ", " + JSON.stringify(r.out) + " " + JSON.stringify(r.err));
    return v;
  };
  const rate = count("C") / (10e6 / (cycles * 1000)); /* frames a second: CAPCOST c's 10,000,000 instructions */
  const seconds = (tag, n) => {
    const t = [...Array(RUNS).keys()].map(k => count(tag + k)).sort((a, b) => a - b);
    return t[RUNS >> 1] / rate / n;
  };
  return {rate, times: Object.fromEntries([...ROWS, ...ROWS256].map(([tag, , , n]) => [tag, seconds(tag, n || CAPTURES)]))};
}

async function main(argv) {
  const dosdir = argv[0], settings = argv.length > 1 ? argv.slice(1) : ["8000", "20000"];
  verify(pc98.PKGDIR);
  const results = await Promise.all(settings.map(c => measure(dosdir, c)));
  settings.forEach((cycles, i) => {
    const {rate, times} = results[i];
    console.log("at " + cycles + " cycles a millisecond (" + rate.toFixed(2) + " frames a second), the median of "
                + RUNS + " runs of " + CAPTURES + " captures, per picture, in milliseconds and in times the floor's:");
    for (const [tag, name] of ROWS)
      console.log("  " + name.padEnd(34) + (times[tag] * 1000).toFixed(1).padStart(7) + " ms  "
                  + (times[tag] / times.F).toFixed(2).padStart(5) + " x floor");
    /* The aims are printed as such; the other ratios are measured, with no aim set. */
    console.log("  TIXELR plain / TIXEL.COM " + (times.P / times.T).toFixed(2) + " (aim: at most 1.25), -v / plain "
                + (times.V / times.P).toFixed(2) + ", -d / plain " + (times.D / times.P).toFixed(2)
                + " (aim: at most 0.25), TIXEL.COM / floor " + (times.T / times.F).toFixed(2));
    console.log("  on the 256-colour screen, with the same text:");
    for (const [tag, name] of ROWS256)
      console.log("  " + name.padEnd(34) + (times[tag] * 1000).toFixed(1).padStart(7) + " ms  "
                  + (times[tag] / times.F).toFixed(2).padStart(5) + " x floor");
    console.log("  TIXELR plain / TIXEL.COM " + (times.P8 / times.T8).toFixed(2) + ", -v / plain "
                + (times.V8 / times.P8).toFixed(2) + ", -d / plain " + (times.D8 / times.P8).toFixed(2)
                + " (aim: at most 1.5)");
  });
  return 0;
}

main(process.argv.slice(2)).then(code => process.exit(code), e => {
  console.log(e.message);
  process.exit(1);
});
