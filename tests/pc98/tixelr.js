"use strict";
/*
 * TIXELR.COM in an emulated PC-98, with the COPY key pressed while a program runs.
 *
 *   node tixelr.js keys HOST_TIXEL DOS_PROGRAM_DIR [RUNS]
 *   node tixelr.js states HOST_TIXEL DOS_PROGRAM_DIR
 *
 * keys: RUNS machines at once (1 unless given), each of which paints a picture, loads TIXELR.COM and
 * takes TIXEL.COM's capture of the screen, then presses COPY while PRESS.COM runs (a) a busy loop, (b)
 * DOS calls without pause, (c) a key read, (d) a busy loop with INT 09h hooked by itself.  PRESS.COM
 * checks its registers and IF after every pass; every capture must be made, equal TIXEL.COM's and the
 * host program's, and show what the monitor showed; the batch must go on to its next command.
 *
 * states: one machine in 8-colour mode, which a capture must leave as it was, the picture taken from
 * three planes; a second load, the state, an unload and a refused one; captures onto a full floppy and
 * a write-protected one, which fail, leave no file and are shown by the state, and TIXEL.COM's onto the
 * full one, which must say so and exit with 3.  A second machine at once
 * tries the places a prefix can name, loads TIXELR high, and reads the extended error after a capture;
 * then it loads the palette driver high, where TIXEL.COM -_ and TIXELR -_ must find it.  A third runs
 * TAKE.COM, a game that takes the keyboard for itself, in each of its ways, without TIXELR and with it.
 */
const assert = require("assert");
const childProcess = require("child_process");
const fs = require("fs");
const os = require("os");
const path = require("path");
const {verify} = require("./guard");
const pc98 = require("./pc98");
const {SIGNATURE, PICTURELEVELS, KEPT, planes, indices, checkpixels, dosline, Spawned, symbol, machine, press, copyat, finish, suite} =
    require("./common");

/* The colour codes the monitor shows in 8-colour mode, through the digital palette as the BIOS sets it. */
function indices8(frame) {
  const out = Buffer.alloc(640 * 400);
  for (let p = 0; p < out.length; p++) {
    const [r, g, b] = frame.rgb.subarray(3 * p, 3 * p + 3);
    if ([r, g, b].some(c => c !== 0 && c !== 255))
      throw new Error("the monitor shows a colour not of the 8-colour mode at " + (p % 640) + "," + Math.floor(p / 640));
    out[p] = (b ? 1 : 0) | (r ? 2 : 0) | (g ? 4 : 0);
  }
  return out;
}

/* The host program's capture of a plane image, with its arguments (and DOS memory, when given): the bitmap. */
function hostcapture(host, work, image, args, arena = "") {
  const dir = fs.mkdtempSync(path.join(work, "host-"));
  childProcess.execFileSync(host, [...args, "shot"],
                            {cwd: dir, env: Object.assign({}, process.env, {TIXEL_VRAM: image, TIXEL_ARENA: arena}),
                             timeout: 60000});
  return fs.readFileSync(path.join(dir, "shot.bmp"));
}

function programs(s, dosdir) {
  for (const prog of ["TIXELR", "TIXEL", "SPAWN", "PAINT", "PRESS"])
    s.dos[prog + ".COM"] = fs.readFileSync(path.join(dosdir, prog + ".COM"));
  s.dos["LEVELS.RGB"] = PICTURELEVELS;
}

/* What each step run through SPAWN.COM must answer: [tag, standard output, exit code, standard error]. */
function expect(files, steps) {
  const failures = [];
  for (const [tag, out, rc, err] of steps) {
    const got = Spawned.results(files, tag);
    if ((out !== null && got.out !== out) || got.rc !== rc || (err !== undefined && got.err !== err))
      failures.push(tag + ": " + JSON.stringify(got) + ", want " + JSON.stringify({out, rc, err}));
  }
  return failures;
}

/* The passes of the four foreground programs, COPY pressed in each, and the file it makes. */
const MODES = [["L", "l", 3000000, "SHOT0001.BMP"], ["D", "d", 30000, "SHOT0002.BMP"], ["C", "c", 1, "SHOT0003.BMP"],
               ["H", "h", 3000000, "SHOT0004.BMP"]];

async function keysrun(host, dosdir, work, run) {
  const s = new Spawned();
  programs(s, dosdir);
  const picture = planes(9801 + run);
  fs.writeFileSync(path.join(work, "pic" + run), s.dos["PIC.PLN"] = picture);
  const taken = symbol(dosdir, "tsrtaken"), calls = symbol(dosdir, "calls");
  s.run("PAINT", "\\PAINT.COM", " \\PIC.PLN \\LEVELS.RGB");
  s.run("LOAD", "\\TIXELR.COM", " \\SHOT");
  s.run("REF", "\\TIXEL.COM", " \\REF");
  s.lines.push(pc98.stop("SHOWN"));
  for (const [tag, mode, count] of MODES)
    s.run("P" + tag, "\\PRESS.COM", " " + [mode, count, taken, "GO" + tag, calls].join(" "));
  s.run("STATE", "\\TIXELR.COM", "");
  s.lines.push("ECHO next>NEXT.TXT");

  const m = pc98.boot({cpu: "386", files: s.dos, lines: s.lines, seconds: 120});
  let screen, files, stage = "before the picture was shown";
  try {
    await m.until("SHOWN");
    screen = indices(await m.frame());
    await m.resume("SHOWN");
    await m.sleep(300);
    for (const [tag, mode, , shot] of MODES) {
      stage = "before PRESS " + mode + " began";
      await m.until("GO" + tag);
      stage = "after COPY in PRESS " + mode;
      await m.sleep(300); /* past the mark's DOS calls, inside the passes */
      await press(m, pc98.KEY.COPY);
      if (mode === "c") {
        /* The key that ends the read once the capture's file is there, so that it began while DOS waited. */
        await m.call("until", shot);
        await press(m, pc98.KEY.SPACE);
      }
    }
    files = await m.end();
  } catch (e) {
    m.close();
    return ["run " + run + ": the PC-98 run failed " + stage + ": " + e.message];
  }

  const failures = expect(files, [
    ["PAINT", "", 0], ["LOAD", "COPY now saves C:\\SHOT0001.BMP and on\n", 0], ["REF", "", 0],
    ...MODES.map(([tag]) => ["P" + tag, KEPT, 0]),
    ["STATE", "Captures taken: 4\nLast file: C:\\SHOT0004.BMP\nLast failure: none\n", 0],
  ]);
  const want = hostcapture(host, work, path.join(work, "pic" + run), []);
  const shots = Object.keys(files).filter(n => /^SHOT\d{4}\.BMP$/.test(n)).sort();
  if (shots.join() !== "SHOT0001.BMP,SHOT0002.BMP,SHOT0003.BMP,SHOT0004.BMP")
    failures.push("the captures are " + (shots.join(" ") || "none"));
  if (!files["REF.BMP"] || !files["REF.BMP"].equals(want))
    failures.push("TIXEL.COM's capture differs from the host program's");
  for (const name of shots) {
    if (!files[name].equals(want))
      failures.push(name + " differs from TIXEL.COM's capture of the same screen");
    try {
      checkpixels(files[name], [0, 0], screen);
    } catch (e) {
      failures.push(name + ": " + e.message);
    }
  }
  if (!files["NEXT.TXT"])
    failures.push("the command after the captures never ran");
  return failures.map(f => "run " + run + ": " + f);
}

/*
 * A PC-98 2HD floppy image, with the mformat options the build makes TIXEL.IMG with (TIXEL_2HD, which
 * ctest sets), filled up to leave free bytes at most.
 */
function floppy(file, free) {
  const tool = args => childProcess.execFileSync(args[0], args.slice(1), {timeout: 20000}).toString("latin1");
  if (!process.env.TIXEL_2HD)
    throw new Error("TIXEL_2HD, the floppy's mformat options, is not set: run the test through ctest");
  tool(["mformat", "-C", "-i", file, ...process.env.TIXEL_2HD.split(" "), "-v", "TIXELR", "::"]);
  const now = Number(/([\d ,]+) bytes free/i.exec(tool(["mdir", "-i", file, "::"]))[1].replace(/[ ,]/g, ""));
  if (now > free) {
    const filler = file + ".fill";
    fs.writeFileSync(filler, Buffer.alloc(now - free));
    tool(["mcopy", "-i", file, filler, "::/FILL.DAT"]);
  }
  return fs.readFileSync(file);
}

async function statesrun(host, dosdir, work) {
  const s = new Spawned();
  programs(s, dosdir);
  const picture = planes(9821);
  s.dos["PIC8.PLN"] = picture;
  const image = path.join(work, "pic8");
  /* Three planes: what the fourth would give is bit 3, and there is none. */
  fs.writeFileSync(image, Buffer.concat([picture.subarray(0, 3 * 32768), Buffer.alloc(32768)]));
  s.dos["FULL.IMG"] = floppy(path.join(work, "full.img"), 60000);
  s.dos["RO.IMG"] = floppy(path.join(work, "ro.img"), 1 << 30);
  const taken = symbol(dosdir, "tsrtaken"), failerr = symbol(dosdir, "tsrfailerr");
  const go = (tag, word) => s.run("P" + tag, "\\PRESS.COM", " l 3000000 " + word + " GO" + tag);
  s.run("PAINT8", "\\PAINT.COM", " \\PIC8.PLN \\LEVELS.RGB -8");
  s.lines.push(pc98.stop("BEFORE"), "MD \\E");
  s.run("LOAD", "\\TIXELR.COM", " \\E\\PIC");
  s.run("AGAIN", "\\TIXELR.COM", " -_ OTHER");
  go("E", taken);
  s.lines.push(pc98.stop("AFTER"));
  s.run("STATE1", "\\TIXELR.COM", "");
  s.run("UNLOAD", "\\TIXELR.COM", " -u");
  s.run("UNLOAD2", "\\TIXELR.COM", " -u");
  s.lines.push("IMGMOUNT B \\FULL.IMG");
  s.run("LOADF", "\\TIXELR.COM", " B:\\FULL");
  go("F", failerr);
  s.run("STATEF", "\\TIXELR.COM", "");
  s.run("UNLOADF", "\\TIXELR.COM", " -u");
  s.run("TFULL", "\\TIXEL.COM", " B:\\TFULL"); /* its second chunk of rows finds the disk full */
  s.lines.push("IMGMOUNT A \\RO.IMG -ro");
  s.run("LOADW", "\\TIXELR.COM", " A:\\WP");
  go("W", failerr);
  s.run("STATEW", "\\TIXELR.COM", "");
  s.run("STAY", "\\PRESS.COM", " s");
  s.run("REFUSED", "\\TIXELR.COM", " -u");
  s.run("STATER", "\\TIXELR.COM", "");
  s.lines.push("ECHO next>NEXT.TXT");

  const m = pc98.boot({cpu: "386", files: s.dos, lines: s.lines, seconds: 120});
  let before, after, files;
  try {
    await m.until("BEFORE");
    before = await m.frame();
    await m.resume("BEFORE");
    await m.sleep(300);
    await m.until("GOE");
    await m.sleep(300);
    await press(m, pc98.KEY.COPY);
    await m.until("AFTER");
    after = await m.frame();
    await m.resume("AFTER");
    await m.sleep(300);
    await copyat(m, ["F", "W"]);
    files = await m.end();
  } catch (e) {
    m.close();
    return ["the PC-98 run failed: " + e.message];
  }

  const wrote = "Captures taken: 0\nLast file: none\nLast failure: A:\\WP0001.BMP: Permission denied\n";
  const failures = expect(files, [
    ["PAINT8", "", 0], ["LOAD", "COPY now saves C:\\E\\PIC0001.BMP and on\n", 0],
    ["AGAIN", "TIXELR is already resident\n", 3], ["PE", KEPT, 0],
    ["STATE1", "Captures taken: 1\nLast file: C:\\E\\PIC0001.BMP\nLast failure: none\n", 0],
    ["UNLOAD", "TIXELR unloaded\n", 0], ["UNLOAD2", "TIXELR is not resident\n", 3],
    ["LOADF", "COPY now saves B:\\FULL0001.BMP and on\n", 0], ["PF", KEPT, 0],
    ["STATEF", "Captures taken: 0\nLast file: none\nLast failure: B:\\FULL0001.BMP: No space left on device\n", 0],
    ["UNLOADF", "TIXELR unloaded\n", 0], ["TFULL", "", 3, "tixel: No space left on device\n"], ["LOADW", "COPY now saves A:\\WP0001.BMP and on\n", 0], ["PW", KEPT, 0],
    ["STATEW", wrote, 0], ["STAY", "", 0],
    ["REFUSED", "TIXELR cannot be unloaded: a later program took over INT 28h\n", 3], ["STATER", wrote, 0],
  ]);
  if (!before.rgb.equals(after.rgb))
    failures.push("the screen in 8-colour mode changed with the capture");
  const bmp = files["E/PIC0001.BMP"];
  if (!bmp || !bmp.equals(hostcapture(host, work, image, [])))
    failures.push("the capture in 8-colour mode is not that of the three planes with bit 3 at 0");
  else
    try {
      checkpixels(bmp, [0, 0], indices8(before));
    } catch (e) {
      failures.push("E/PIC0001.BMP: " + e.message);
    }
  const left = Object.keys(files).filter(n => /^(FULL|WP)\d{4}\.BMP$/.test(n));
  if (left.length)
    failures.push("a failed capture left " + left.join(" "));
  if (!files["NEXT.TXT"])
    failures.push("the command after the captures never ran");
  return failures;
}

/*
 * How TAKE.COM takes the keyboard and what it calls while it holds it (its modes), the keys pressed
 * meanwhile, and the scan codes it must get for them, each made and let go, in order.
 */
const TAKES = ["d", "w", "r", "b", "n"];
const TAKEKEYS = [pc98.KEY.COPY, pc98.KEY.A, pc98.KEY.COPY, pc98.KEY.B, pc98.KEY.ESCAPE];
const TAKEN = "61 E1 1D 9D 61 E1 2D AD 00 80 \n";

/* The marks at which TAKE.COM of run tag holds the keyboard, in turn: in mode n its child's first. */
function sessions(tag, mode) {
  return mode === "n" ? ["GO" + tag + "1", "GO" + tag] : ["GO" + tag];
}

/*
 * The keys pressed at each of marks once it is there; after each COPY, the next picture of shots waited for
 * until it is size bytes long (waiting(name) first).
 */
async function takekeys(m, marks, shots, size, waiting = () => {}) {
  for (const mark of marks) {
    await m.until(mark);
    await m.sleep(300);
    for (const key of TAKEKEYS) {
      await press(m, key);
      if (key !== pc98.KEY.COPY || !shots.length)
        continue;
      const name = shots.shift();
      waiting(name);
      for (let files = await m.files(); !files[name] || files[name].length !== size; files = await m.files())
        await m.sleep(100);
    }
  }
}

/*
 * Programs that take INT 09h for themselves and never hand a key on: through DOS, by writing the vector
 * table and calling DOS, or calling nothing but the retrace interrupt they chain, and one that runs another
 * such program while it holds the keyboard, each without TIXELR and then with it; with -v, one that calls
 * the video BIOS.  Each must get every scan code, COPY's too, as without TIXELR, each COPY must be
 * captured, afterwards a key read through DOS must get its key, and TIXELR must unload, vectors and memory
 * as before.  Last, one stays resident holding the keyboard: the unload is refused and changes nothing.
 */
async function takenrun(host, dosdir, work) {
  const s = new Spawned();
  programs(s, dosdir);
  s.dos["TAKE.COM"] = fs.readFileSync(path.join(dosdir, "TAKE.COM"));
  fs.writeFileSync(path.join(work, "pic-taken"), s.dos["PIC.PLN"] = planes(9861));
  const want = hostcapture(host, work, path.join(work, "pic-taken"), []);
  const taken = symbol(dosdir, "tsrtaken");
  const take = (tag, mode) => s.run(tag, "\\TAKE.COM", " " + mode + " GO" + tag);
  const plain = TAKES.filter(mode => mode !== "b"); /* INT 18h is watched with -v alone */
  const tag = (load, mode) => load + mode.toUpperCase();
  s.run("PAINT", "\\PAINT.COM", " \\PIC.PLN \\LEVELS.RGB");
  for (const mode of TAKES)
    take(tag("N", mode), mode);
  s.run("V0", "\\PRESS.COM", " v");
  s.run("LOAD", "\\TIXELR.COM", " \\SHOT");
  for (const mode of plain)
    take(tag("T", mode), mode);
  s.run("READ", "\\PRESS.COM", " c 1 " + taken + " GOREAD");
  s.run("STATE", "\\TIXELR.COM", "");
  s.run("UNLOAD", "\\TIXELR.COM", " -u");
  s.run("V1", "\\PRESS.COM", " v");
  s.run("VLOAD", "\\TIXELR.COM", " -v \\VIS");
  s.run("PV", "\\PRESS.COM", " l 3000000 " + taken + " GOPV");
  take("TB", "b");
  s.run("VUNLOAD", "\\TIXELR.COM", " -u");
  s.run("V2", "\\PRESS.COM", " v");
  s.run("RLOAD", "\\TIXELR.COM", " \\LAST");
  take("TS", "s");
  s.run("V3", "\\PRESS.COM", " v");
  s.run("REFUSED", "\\TIXELR.COM", " -u");
  s.run("V4", "\\PRESS.COM", " v");
  s.run("RSTATE", "\\TIXELR.COM", "");

  const copies = plain.reduce((n, mode) => n + 2 * sessions("", mode).length, 0);
  const shot = k => "SHOT" + String(k).padStart(4, "0") + ".BMP";
  const m = pc98.boot({cpu: "386", files: s.dos, lines: s.lines, seconds: 240});
  let files, stage = "";
  try {
    for (const mode of TAKES) {
      stage = " at TAKE " + mode + " without TIXELR";
      await takekeys(m, sessions(tag("N", mode), mode), [], 0);
    }
    const shots = [...Array(copies).keys()].map(k => shot(k + 1));
    for (const mode of plain)
      await takekeys(m, sessions(tag("T", mode), mode), shots, want.length,
                     name => stage = " at TAKE " + mode + ", waiting for the capture " + name);
    stage = " at the key read after them";
    await m.until("GOREAD");
    await m.sleep(300);
    await press(m, pc98.KEY.COPY);
    await m.call("until", shot(copies + 1));
    await press(m, pc98.KEY.SPACE);
    stage = " at COPY with -v";
    await copyat(m, ["PV"]);
    stage = " at TAKE b with -v";
    await m.until("GOTB");
    const shown = (await m.files())["VIS0001.BMP"];
    await takekeys(m, ["GOTB"], ["VIS0002.BMP", "VIS0003.BMP"], shown ? shown.length : 0,
                   name => stage = " at TAKE b with -v, waiting for the capture " + name);
    files = await m.end();
  } catch (e) {
    m.close();
    return ["the PC-98 run failed" + stage + ": " + e.message];
  }

  const got = mode => TAKEN.repeat(sessions("", mode).length);
  const failures = expect(files, [
    ["PAINT", "", 0], ...TAKES.map(mode => [tag("N", mode), got(mode), 0]),
    ["LOAD", "COPY now saves C:\\SHOT0001.BMP and on\n", 0], ...plain.map(mode => [tag("T", mode), got(mode), 0]),
    ["READ", KEPT, 0],
    ["STATE", "Captures taken: " + (copies + 1) + "\nLast file: C:\\" + shot(copies + 1) + "\nLast failure: none\n", 0],
    ["UNLOAD", "TIXELR unloaded\n", 0], ["VLOAD", "COPY now saves C:\\VIS0001.BMP and on\n", 0], ["PV", KEPT, 0],
    ["TB", got("b"), 0], ["VUNLOAD", "TIXELR unloaded\n", 0], ["RLOAD", "COPY now saves C:\\LAST0001.BMP and on\n", 0],
    ["TS", "", 0], ["REFUSED", "TIXELR cannot be unloaded: a later program took over INT 09h\n", 3],
    ["RSTATE", "Captures taken: 0\nLast file: none\nLast failure: none\n", 0],
  ]);
  const pictures = Object.keys(files).filter(n => n.endsWith(".BMP")).sort();
  const wanted = [...Array(copies + 1).keys()].map(k => shot(k + 1)).concat("VIS0001.BMP", "VIS0002.BMP", "VIS0003.BMP");
  if (pictures.join() !== wanted.join())
    failures.push("the captures are " + (pictures.join(" ") || "none") + ", not " + wanted.join(" "));
  for (const name of pictures.filter(n => n.startsWith("SHOT")))
    if (!files[name].equals(want))
      failures.push(name + " differs from the host program's capture");
  for (const name of ["VIS0002.BMP", "VIS0003.BMP"])
    if (files[name] && !files[name].equals(files["VIS0001.BMP"]))
      failures.push(name + " differs from the picture of -v taken while PRESS.COM ran");
  const [v0, v1, v2, v3, v4] =
      ["V0", "V1", "V2", "V3", "V4"].map(tag => JSON.stringify(machine(Spawned.results(files, tag).out)));
  if (v1 !== v0 || v2 !== v0)
    failures.push("after the unloads, vectors and memory " + v1 + " and " + v2 + ", before " + v0);
  if (v4 !== v3)
    failures.push("the refused unload left vectors and memory " + v4 + ", before " + v3);
  return failures;
}

/* A directory of 64 characters with its first backslash, seven levels: the deepest DOS takes. */
const DEEP = "\\D1234567\\D2234567\\D3234567\\D4234567\\D5234567\\D6234567\\D723456.X";

/*
 * The places a prefix can name and the ways a load can go wrong: an unknown option, a drive that is not
 * there or no letter, the deepest directory and one too deep, a directory where the next picture would
 * go; then TIXELR loaded high, found there with the upper memory link off and on, and unloaded, leaving
 * the vectors and memory as before.  And what function 59h gives the foreground program after a capture.
 */
async function placesrun(host, dosdir, work) {
  const s = new Spawned();
  programs(s, dosdir);
  const picture = planes(9841);
  fs.writeFileSync(path.join(work, "pic-places"), s.dos["PIC.PLN"] = picture);
  const taken = symbol(dosdir, "tsrtaken");
  const go = (tag, mode) => s.run("P" + tag, "\\PRESS.COM", " " + mode + " 3000000 " + taken + " GO" + tag);
  s.run("PAINT", "\\PAINT.COM", " \\PIC.PLN \\LEVELS.RGB");
  s.run("X", "\\TIXELR.COM", " -x shot");
  s.run("XSTATE", "\\TIXELR.COM", "");
  s.run("Q", "\\TIXELR.COM", " Q:\\SHOT");
  s.run("ONE", "\\TIXELR.COM", " 1:\\SHOT");
  let made = "";
  for (const level of DEEP.split("\\").slice(1))
    s.lines.push("MD " + (made += "\\" + level));
  s.run("DEEP", "\\TIXELR.COM", " " + DEEP + "\\SHOT");
  go("D", "l");
  s.run("UNDEEP", "\\TIXELR.COM", " -u");
  s.run("TOODEEP", "\\TIXELR.COM", " " + DEEP + "\\X\\SHOT");
  s.lines.push("MD \\PIC", "MD \\PIC\\SHOT0002.BMP");
  s.run("DIR", "\\TIXELR.COM", " pic\\shot");
  go("A", "l");
  go("B", "e");
  s.run("DIRSTATE", "\\TIXELR.COM", "");
  s.run("UNDIR", "\\TIXELR.COM", " -u");
  s.run("MLOAD", "\\TIXELR.COM", " -m \\MACH");
  go("M", "l");
  s.run("MOFF", "\\TIXELR.COM", " -u");
  s.run("V0", "\\PRESS.COM", " v");
  s.lines.push("LH \\TIXELR.COM \\HIGH>HIGH.TXT");
  s.run("V1", "\\PRESS.COM", " v");
  s.run("HAGAIN", "\\TIXELR.COM", " OTH");
  go("H", "l");
  s.run("HSTATE", "\\TIXELR.COM", "");
  s.run("LINK", "\\PRESS.COM", " u 1");
  s.run("HSTATE1", "\\TIXELR.COM", "");
  s.run("V2", "\\PRESS.COM", " v");
  s.run("UNLINK", "\\PRESS.COM", " u 0");
  s.run("HOFF", "\\TIXELR.COM", " -u");
  s.run("HOFF2", "\\TIXELR.COM", " -u");
  s.run("V3", "\\PRESS.COM", " v");
  /* The palette driver loaded high: DOS leaves upper memory out of the chain after LH, as it was. */
  s.dos["PALDRV.COM"] = fs.readFileSync(path.join(dosdir, "PALDRV.COM"));
  s.dos["GRB.BIN"] = PICTURELEVELS; /* its levels: any 48 will do */
  s.lines.push("LH \\SPAWN \\R\\PALHIGH");
  s.dos["R/PALHIGH.ARG"] = Buffer.from("\\PALDRV.COM\r\n \\GRB.BIN", "latin1");
  s.run("V4", "\\PRESS.COM", " v");
  s.run("TPAL", "\\TIXEL.COM", " -_ \\TPAL");
  s.run("RPAL", "\\TIXELR.COM", " -_ \\RPAL");
  go("P", "l");
  s.run("RPALOFF", "\\TIXELR.COM", " -u");
  s.run("V5", "\\PRESS.COM", " v");

  const m = pc98.boot({cpu: "386", files: s.dos, lines: s.lines, seconds: 150});
  let files, stage = "";
  try {
    await copyat(m, ["D", "A", "B", "M", "H", "P"], tag => stage = " before COPY " + tag);
    files = await m.end();
  } catch (e) {
    m.close();
    return ["the PC-98 run failed" + stage + ": " + e.message];
  }

  const usage = "Usage:tixelr [-v|-d] [-p[<rgb_file>]|-_|-m] <prefix>|-u\n", none = "No such file or directory\n";
  const state1 = (last, n) => "Captures taken: " + n + "\nLast file: " + last + "\nLast failure: none\n";
  const failures = expect(files, [
    ["PAINT", "", 0], ["X", usage, 1, ""], ["XSTATE", usage, 1],
    ["Q", "", 3, "Q:\\SHOT: " + none], ["ONE", "", 3, "1:\\SHOT: " + none],
    ["DEEP", "COPY now saves C:" + DEEP + "\\SHOT0001.BMP and on\n", 0], ["PD", KEPT, 0],
    ["UNDEEP", "TIXELR unloaded\n", 0], ["TOODEEP", "", 3, DEEP + "\\X\\SHOT: File name too long\n"],
    ["DIR", "COPY now saves C:\\PIC\\SHOT0001.BMP and on\n", 0], ["PA", KEPT, 0],
    /* This DOS takes no extended error back (function 5D0Ah): it answers what the capture's create left. */
    ["PB", KEPT.replace("\n", "; extended error 6 became 2\n"), 0],
    ["DIRSTATE", state1("C:\\PIC\\SHOT0003.BMP", 2), 0], ["UNDIR", "TIXELR unloaded\n", 0],
    ["MLOAD", "COPY now saves C:\\MACH0001.BMP and on\n", 0], ["PM", KEPT, 0], ["MOFF", "TIXELR unloaded\n", 0],
    ["HAGAIN", "TIXELR is already resident\n", 3], ["PH", KEPT, 0],
    ["HSTATE", state1("C:\\HIGH0001.BMP", 1), 0], ["LINK", "", 0], ["HSTATE1", state1("C:\\HIGH0001.BMP", 1), 0],
    ["UNLINK", "", 0], ["HOFF", "TIXELR unloaded\n", 0], ["HOFF2", "TIXELR is not resident\n", 3],
    ["PALHIGH", "", 0], ["TPAL", "", 0, ""], ["RPAL", "COPY now saves C:\\RPAL0001.BMP and on\n", 0], ["PP", KEPT, 0],
    ["RPALOFF", "TIXELR unloaded\n", 0],
  ]);
  if (dosline(files["HIGH.TXT"]) !== "COPY now saves C:\\HIGH0001.BMP and on\n")
    failures.push("LH TIXELR: " + JSON.stringify(dosline(files["HIGH.TXT"])));
  const [v0, v1, v2, v3, v4, v5] =
      ["V0", "V1", "V2", "V3", "V4", "V5"].map(tag => machine(Spawned.results(files, tag).out));
  if (!v1.vectors.slice(0, 4).every(v => parseInt(v.slice(0, 4), 16) >= 0xA000) || v1.link !== "0")
    failures.push("loaded high, the vectors and link are " + v1.vectors.join(" ") + " link " + v1.link);
  if (v2.link !== "1")
    failures.push("TIXELR's search left the upper memory link at " + v2.link + ", not as it found it");
  if (v3.vectors.join() !== v0.vectors.join() || v3.blocks !== v0.blocks || v3.link !== v0.link)
    failures.push("after the unload, vectors and memory " + JSON.stringify(v3) + ", before " + JSON.stringify(v0));
  const want = hostcapture(host, work, path.join(work, "pic-places"), []);
  for (const name of [DEEP.slice(1).replace(/\\/g, "/") + "/SHOT0001.BMP", "PIC/SHOT0001.BMP", "PIC/SHOT0003.BMP",
                      "HIGH0001.BMP"])
    if (!files[name] || !files[name].equals(want))
      failures.push(name + (files[name] ? " differs from the host program's capture" : " was not written"));
  /* The driver's block, four paragraphs its own, in upper memory; the captures with its colours. */
  if (!JSON.parse(v4.blocks).some(b => b.seg >= 0xA000 && b.owner === b.seg + 1 && b.size === 4) || v4.link !== "0")
    failures.push("the palette driver was not loaded high with the link left off: " + JSON.stringify(v4));
  if (v5.link !== v4.link)
    failures.push("TIXEL.COM -_ and TIXELR -_ left the upper memory link at " + v5.link + ", not as they found it");
  fs.writeFileSync(path.join(work, "arena-places"), Buffer.concat([Buffer.from("Z\x01\x00\x04\x00", "latin1"),
                                                                  Buffer.alloc(11), SIGNATURE, Buffer.alloc(6), PICTURELEVELS]));
  const driver = hostcapture(host, work, path.join(work, "pic-places"), ["-_"], path.join(work, "arena-places"));
  for (const name of ["TPAL.BMP", "RPAL0001.BMP"])
    if (!files[name] || !files[name].equals(driver))
      failures.push(name + (files[name] ? " is not the capture with the colours of the driver loaded high"
                                        : " was not written"));
  /* -m: the colours the palette registers hold, those PAINT.COM set from the level file. */
  fs.writeFileSync(path.join(work, "levels-places.rgb"), PICTURELEVELS);
  if (!files["MACH0001.BMP"] ||
      !files["MACH0001.BMP"].equals(hostcapture(host, work, path.join(work, "pic-places"),
                                                ["-p" + path.join(work, "levels-places.rgb")])))
    failures.push("MACH0001.BMP is not the capture with the colours of the palette registers");
  return failures;
}

async function main(argv) {
  if (!(argv[0] === "keys" && (argv.length === 3 || argv.length === 4)) && !(argv[0] === "states" && argv.length === 3)) {
    console.log("usage: tixelr.js keys HOST_TIXEL DOS_PROGRAM_DIR [RUNS] | states HOST_TIXEL DOS_PROGRAM_DIR");
    return 2;
  }
  verify(pc98.PKGDIR);
  const host = path.resolve(argv[1]), dosdir = argv[2];
  const work = fs.mkdtempSync(path.join(os.tmpdir(), "tixelr-pc98-"));
  try {
    if (argv[0] === "keys") {
      const runs = Number(argv[3] || 1);
      return finish((await Promise.all([...Array(runs).keys()].map(run => keysrun(host, dosdir, work, run)))).flat(),
                    runs + " runs: COPY captured in each of the four programs, registers and IF kept");
    }
    return finish((await Promise.all([statesrun(host, dosdir, work), placesrun(host, dosdir, work),
                                      takenrun(host, dosdir, work)])).flat(),
                  "TIXELR.COM: 8-colour mode kept, state, unload, full and write-protected floppies, the places a "
                      + "prefix names, loaded high, programs that take the keyboard, as expected");
  } finally {
    fs.rmSync(work, {recursive: true, force: true});
  }
}

suite(main);
