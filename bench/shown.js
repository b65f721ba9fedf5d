"use strict";
/*
 * What TIXELR -v costs against a plain capture, side by side in one emulated PC-98 at fixed cycles, so
 * that the emulated time is the machine's work and not the host's: a whole screen of graphics and of
 * text, then captures of it with the resident part loaded plain and with -v, each taken three times from
 * INT 28h and timed by DOS's clock; the medians and their ratio.
 *
 *   node bench/shown.js DOS_PROGRAM_DIR [CYCLES]
 */
const fs = require("fs");
const path = require("path");
const tests = path.join(__dirname, "..", "tests", "pc98");
const {verify} = require(path.join(tests, "guard"));
const pc98 = require(path.join(tests, "pc98"));
const {PICTURELEVELS, planes, Spawned, symbol} = require(path.join(tests, "common"));

const RUNS = 3, CAPTURES = 20; /* DOS's clock here counts whole seconds: twenty captures a time */

async function main(argv) {
  const dosdir = argv[0], cycles = argv[1] || "20000";
  verify(pc98.PKGDIR);
  const s = new Spawned();
  for (const prog of ["SPAWN", "PAINT", "SCREEN", "TIXELR", "PRESS"])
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
  const flag = symbol(dosdir, "pending");
  s.run("PAINT", "\\PAINT.COM", " \\PIC.PLN \\LEVELS.RGB");
  s.run("SCREEN", "\\SCREEN.COM", " \\TEXT.BIN tgf");
  for (const [mode, options] of [["P", ""], ["V", " -v"]]) {
    s.run("L" + mode, "\\TIXELR.COM", options + " \\" + mode);
    for (let k = 0; k < RUNS; k++)
      s.run("T" + mode + k, "\\PRESS.COM", " t " + flag + " " + CAPTURES);
    s.run("U" + mode, "\\TIXELR.COM", " -u");
  }
  const m = pc98.boot({cpu: "386", cycles: "fixed " + cycles, files: s.dos, lines: s.lines, seconds: 280});
  const files = await m.end();
  const median = mode => {
    const t = [...Array(RUNS).keys()].map(k => Number(Spawned.results(files, "T" + mode + k).out.trim()));
    if (t.some(v => !(v >= 0)))
      throw new Error("no time for every capture: " + t.join(" "));
    return t.sort((a, b) => a - b)[RUNS >> 1];
  };
  const plain = median("P"), shown = median("V");
  console.log("at " + cycles + " cycles a millisecond, " + CAPTURES + " captures: plain " + plain / 100 + " s, -v "
              + shown / 100 + " s, "
              + "-v / plain " + (shown / plain).toFixed(2) + " (aim: at most 3)");
  return 0;
}

main(process.argv.slice(2)).then(code => process.exit(code), e => {
  console.log(e.message);
  process.exit(1);
});
