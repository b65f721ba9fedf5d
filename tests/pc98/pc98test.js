"use strict";
/*
 * TIXEL.COM in an emulated PC-98.
 *
 *   node pc98test.js capture HOST_TIXEL DOS_PROGRAM_DIR [FLOPPY_IMAGE]
 *   node pc98test.js cpu DOS_PROGRAM_DIR
 *
 * capture: one machine paints a picture of random planes in 16 colours and runs a table of scenarios
 * through SPAWN.COM.  Each one's output, exit code and files must equal the host program's over the
 * same planes, its colour table must be the one its palette source gives, and the pixels of every
 * bitmap must be the colour indices of what the monitor shows there.  Then a second picture is left
 * in 8-colour mode, where E000h is no plane, and captured, from the floppy image when there is one.
 *
 * cpu: a machine with each processor below a 386 runs TIXEL.COM, which must refuse with its one
 * line and exit code 3, write no file, and leave the machine running the next command.
 */
const assert = require("assert");
const childProcess = require("child_process");
const fs = require("fs");
const os = require("os");
const path = require("path");
const {verify} = require("./guard");
const pc98 = require("./pc98");
const {INTENSITY, SIGNATURE, PICTURELEVELS, planes, indices, checkpixels, dosline, show, Spawned, suite} = require("./common");

/* A palette file: red, green, blue levels of each colour; and the stand-in driver's green, red, blue. */
const COLOURS = Buffer.from([...Array(48).keys()].map(i => (Math.floor(i / 3) * 3 + (i % 3) * 5) % 16));
const GRB = Buffer.from([...Array(48).keys()].map(i => (Math.floor(i / 3) * 7 + (i % 3) * 3 + 1) % 16));

/* The colour table, blue, green, red and 0 for each colour, that each palette source gives. */
const TABLES = {
  default: [...Array(16).keys()].map(k => [k & 1 ? 255 : 0, k & 4 ? 255 : 0, k & 2 ? 255 : 0]),
  colours: [...Array(16).keys()].map(k => [2, 1, 0].map(c => INTENSITY[COLOURS[3 * k + c]])),
  resident: [...Array(16).keys()].map(k => [2, 0, 1].map(c => INTENSITY[GRB[3 * k + c]])),
};

/*
 * [command tail, files, judged, colour table, top left corner on the screen, SPAWN.COM's options]:
 * judged "both" against the host program, "resident" the same with the stand-in driver loaded and
 * the host given its block, or {out, err, rc} on DOS alone.
 */
const SCENARIOS = [
  [" shot", {}, "both", "default", [0, 0]],
  [" -s0,0,319,199 shot", {}, "both", "default", [0, 0]],
  [" -s13,7,100,50 shot", {}, "both", "default", [8, 7]],
  [" -s-5,390,99999,99999 shot", {}, "both", "default", [0, 390]],
  [" -s637,395 shot", {}, "both", "default", [632, 395]],
  [" -s201,100,201,100 shot", {}, "both", "default", [200, 100]],
  [" -pcolours shot", {"colours.rgb": COLOURS}, "both", "colours", [0, 0]],
  [" -s300,200,309,210 -p shot", {"shot.rgb": COLOURS}, "both", "colours", [296, 200]],
  [" -pnopal shot", {}, "both"],
  /* never over the palette file read, however it is spelt */
  [" -p colours.rgb shot", {"colours.rgb": COLOURS}, "both"],
  [" -pcolours .\\Colours.Rgb", {"colours.rgb": COLOURS},
   {out: "", err: ".\\Colours.Rgb: open: Input file, not overwritten\n", rc: 3}],
  [" nodir/shot", {}, "both"],
  [" -_ shot", {}, "both"],
  [" -_ shot", {}, "resident", "resident", [0, 0]],
  [" -s8,8,15,15 -_ shot", {}, "resident", "resident", [8, 8]],
  [" shot", {}, {out: "", err: "Not enough core\n", rc: 3}, null, null, " -m600"],
];

/* A bitmap's colour table and pixels against the palette source and the screen, from its corner. */
function checkbitmap(bmp, table, corner, screen) {
  const colours = [];
  for (let k = 0; k < 16; k++)
    colours.push([...bmp.subarray(54 + 4 * k, 57 + 4 * k)]);
  assert.deepStrictEqual(colours, TABLES[table], "the colour table is not the " + table + " one");
  checkpixels(bmp, corner, screen);
}

function words(tail) {
  return tail.split(/[ \t]+/).filter(w => w);
}

/* The files in root by their names in upper case. */
function tree(root) {
  const out = {};
  for (const name of fs.readdirSync(root))
    out[name.toUpperCase()] = fs.readFileSync(path.join(root, name));
  return out;
}

function plant(files, root, dos, prefix) {
  fs.mkdirSync(root, {recursive: true});
  for (const [name, data] of Object.entries(files)) {
    fs.writeFileSync(path.join(root, name), data);
    dos[prefix + name.toUpperCase()] = data;
  }
}

async function capture(host, dosdir, floppy) {
  const work = fs.mkdtempSync(path.join(os.tmpdir(), "tixel-pc98-"));
  try {
    const failures = await captures(host, dosdir, floppy, work);
    if (failures.length) {
      console.log(failures.join("\n"));
      return 1;
    }
    console.log("TIXEL.COM on the PC-98: every capture as expected");
    return 0;
  } finally {
    fs.rmSync(work, {recursive: true, force: true});
  }
}

async function captures(host, dosdir, floppy, work) {
  const s = new Spawned();
  for (const prog of ["TIXEL", "SPAWN", "PAINT", "PALDRV"])
    s.dos[prog + ".COM"] = fs.readFileSync(path.join(dosdir, prog + ".COM"));
  const pictures = {"PIC.PLN": planes(9801), "PIC8.PLN": planes(9821)};
  for (const [name, data] of Object.entries(pictures))
    fs.writeFileSync(path.join(work, name), s.dos[name] = data);
  s.dos["LEVELS.RGB"] = PICTURELEVELS;
  s.dos["GRB.BIN"] = GRB;
  fs.writeFileSync(path.join(work, "arena"),
                   Buffer.concat([Buffer.from("Z\x01\x00\x04\x00", "latin1"), Buffer.alloc(11), SIGNATURE,
                                  Buffer.alloc(6), GRB]));

  const scenarios = {};
  const scenario = (tag, prog, tail, files, how, table, corner, options, picture) => {
    scenarios[tag] = {tail, files, how, table, corner, picture};
    plant(files, path.join(work, "host", tag), s.dos, tag + "/");
    s.lines.push("MD \\" + tag, "CD \\" + tag);
    s.run(tag, prog, tail, options);
    s.lines.push("CD \\");
  };
  s.run("PAINT", "\\PAINT.COM", " \\PIC.PLN \\LEVELS.RGB");
  SCENARIOS.forEach(([tail, files, how, table, corner, options], i) => {
    if (how === "resident" && !scenarios.PALDRV) {
      s.run("PALDRV", "\\PALDRV.COM", " \\GRB.BIN");
      scenarios.PALDRV = null;
    }
    scenario("S" + String(i).padStart(2, "0"), "\\TIXEL.COM", tail, files, how, table, corner, options, "PIC.PLN");
  });
  s.lines.push(pc98.stop("SHOWN"));
  s.run("PAINT8", "\\PAINT.COM", " \\PIC8.PLN \\LEVELS.RGB -8");
  scenario("EIGHT", "\\TIXEL.COM", " -s16,16,623,383 shot", {}, "both", "default", [16, 16], "", "PIC8.PLN");
  if (floppy) {
    s.dos["TIXEL.IMG"] = fs.readFileSync(floppy);
    s.lines.push("IMGMOUNT B \\TIXEL.IMG", "DIR B:\\ >\\R\\FLOPPY.DIR");
    scenario("FLOPPY", "B:\\TIXEL.COM", " shot", {}, "both", "default", [0, 0], "", "PIC8.PLN");
  }
  s.lines.push(pc98.stop("EIGHT"));

  const m = pc98.boot({cpu: "386", files: s.dos, lines: s.lines, seconds: 90});
  let shown, eight, files;
  try {
    await m.until("SHOWN");
    shown = indices(await m.frame());
    await m.resume("SHOWN");
    await m.until("EIGHT");
    eight = indices(await m.frame());
    const {passed, skipped} = await m.stats();
    console.log("the guard let " + passed + " calls that may yield through and skipped " + skipped);
    await m.resume("EIGHT");
    files = await m.end();
  } catch (e) {
    m.close();
    return ["the PC-98 run failed: " + e.message];
  }

  const failures = [];
  for (const helper of ["PAINT", "PALDRV", "PAINT8"]) {
    const r = Spawned.results(files, helper);
    if (r.rc !== 0)
      failures.push(helper + " failed: exit " + r.rc + ", " + r.err);
  }
  const screens = {"PIC.PLN": shown, "PIC8.PLN": eight};
  for (const [tag, sc] of Object.entries(scenarios)) {
    if (!sc)
      continue;
    const got = Spawned.results(files, tag);
    const gotfiles = {};
    for (const [name, data] of Object.entries(files))
      if (name.startsWith(tag + "/"))
        gotfiles[name.slice(tag.length + 1)] = data;
    let want, wantfiles;
    if (typeof sc.how === "object") {
      want = sc.how;
      wantfiles = {};
      for (const [name, data] of Object.entries(sc.files))
        wantfiles[name.toUpperCase()] = data;
    } else {
      const env = Object.assign({}, process.env, {
        TIXEL_VRAM: path.join(work, sc.picture),
        TIXEL_ARENA: sc.how === "resident" ? path.join(work, "arena") : "",
      });
      const p = childProcess.spawnSync(host, words(sc.tail), {cwd: path.join(work, "host", tag), env, timeout: 60000});
      want = {out: p.stdout.toString("latin1"), err: p.stderr.toString("latin1"), rc: p.status};
      wantfiles = tree(path.join(work, "host", tag));
    }
    try {
      assert.deepStrictEqual(got, want);
      assert.strictEqual(show(gotfiles), show(wantfiles));
      for (const [name, data] of Object.entries(wantfiles))
        assert.ok(data.equals(gotfiles[name]), name + " differs from the host's");
      if (sc.corner)
        checkbitmap(gotfiles["SHOT.BMP"], sc.table, sc.corner, screens[sc.picture]);
    } catch (e) {
      failures.push(tag + ", command tail " + JSON.stringify(sc.tail) + ":\n  DOS:  " + JSON.stringify(got) + " " +
                    show(gotfiles) + "\n  want: " + JSON.stringify(want) + " " + show(wantfiles) + "\n  " +
                    e.message.split("\n")[0]);
    }
  }
  if (floppy)
    failures.push(...checkfloppy(floppy, dosdir, dosline(files["R/FLOPPY.DIR"])));
  return failures;
}

/*
 * The floppy image holds TIXEL.COM, TIXELR.COM, TIXELD.COM and a README in CR LF, and its FAT tells the
 * truth: the space in use and free, as mtools and the emulator's DIR count it, fits in the image.
 */
function checkfloppy(image, dosdir, dir) {
  const failures = [];
  const size = fs.statSync(image).size;
  const mtools = args => childProcess.execFileSync(args[0], args.slice(1), {timeout: 20000});
  const programs = ["TIXEL.COM", "TIXELR.COM", "TIXELD.COM"].map(name => {
    const com = mtools(["mtype", "-i", image, "::" + name]);
    if (!com.equals(fs.readFileSync(path.join(dosdir, name))))
      failures.push("the floppy's " + name + " is not the one built");
    return com;
  });
  const readme = mtools(["mtype", "-i", image, "::README.TXT"]).toString("latin1");
  if (!readme.length || readme.split("\r\n").length !== readme.split("\n").length)
    failures.push("the floppy's README.TXT is not text in CR LF");

  const info = mtools(["minfo", "-i", image, "::"]).toString("latin1");
  const field = name => Number((new RegExp(name + ": (\\d+)").exec(info) || [])[1]);
  const sectors = field("small size"), bytes = field("sector size"), cluster = field("cluster size") * bytes;
  const data = (sectors - field("reserved \\(boot\\) sectors") - field("fats") * field("sectors per fat") -
                field("max available root directory slots") * 32 / bytes) * bytes;
  if (sectors * bytes !== size)
    failures.push("minfo: " + sectors + " sectors of " + bytes + " bytes, in an image of " + size);
  const free = text => Number(((/([\d, ]+) bytes free/i.exec(text) || [])[1] || "").replace(/[ ,]/g, ""));
  const used = [...programs, readme].map(f => f.length).reduce((n, len) => n + Math.ceil(len / cluster) * cluster, 0);
  for (const [who, text] of [["mdir", mtools(["mdir", "-i", image, "::"]).toString("latin1")], ["DIR", dir]])
    if (free(text) + used !== data || data > size)
      failures.push(who + ": " + free(text) + " bytes free and " + used + " in use, of " + data +
                    " for files in a " + size + "-byte image:\n" + text);
  return failures;
}

/* Below a 386: the refusal on the screen, as ECHO writes the same line, exit code 3, no file. */
async function cpu(dosdir) {
  const LINE = "TIXEL needs a 386 or better";
  const failures = [];
  for (const type of ["8086", "80186", "286"]) {
    const m = pc98.boot({
      cpu: type,
      files: {"TIXEL.COM": fs.readFileSync(path.join(dosdir, "TIXEL.COM"))},
      lines: ["CLS", "TIXEL shot >OUT.TXT", "IF ERRORLEVEL 3 ECHO 3>RC3.TXT", "IF ERRORLEVEL 4 ECHO 4>RC4.TXT",
              pc98.stop("REFUSED"), "CLS", "ECHO " + LINE, pc98.stop("ECHOED"), "ECHO next>NEXT.TXT"],
      seconds: 60,
    });
    try {
      await m.until("REFUSED");
      const refused = await m.frame();
      await m.resume("REFUSED");
      await m.until("ECHOED");
      const echoed = await m.frame();
      await m.resume("ECHOED");
      const files = await m.end();
      /* Text line 0 holds the line; line 1 the cursor, which blinks; nothing below. */
      const line = 16 * 640 * 3;
      if (!refused.rgb.subarray(0, line).equals(echoed.rgb.subarray(0, line)) ||
          !refused.rgb.subarray(2 * line).equals(echoed.rgb.subarray(2 * line)))
        failures.push(type + ": the screen does not show the line " + JSON.stringify(LINE) + " alone");
      const names = Object.keys(files).filter(n => !n.endsWith(".STP")).sort().join(" ");
      /* A redirection is made before IF is weighed, so both files are there, the one not written empty. */
      const rc = [files["RC3.TXT"], files["RC4.TXT"]].map(String).join();
      if (rc !== "3\r\n," || names !== "NEXT.TXT OUT.TXT RC3.TXT RC4.TXT TIXEL.COM" || files["OUT.TXT"].length)
        failures.push(type + ": exit code not 3 (" + JSON.stringify(rc) + "), or files " + names);
    } catch (e) {
      m.close();
      failures.push(type + ": the PC-98 run failed: " + e.message);
    }
  }
  console.log(failures.length ? failures.join("\n") : "TIXEL.COM refuses the 8086, 80186 and 286 with its line");
  return failures.length ? 1 : 0;
}

async function main(argv) {
  verify(pc98.PKGDIR); /* once, so that a package not as expected is one line, not one for each machine */
  if (argv[0] === "capture" && (argv.length === 3 || argv.length === 4))
    return capture(path.resolve(argv[1]), argv[2], argv[3]);
  if (argv[0] === "cpu" && argv.length === 2)
    return cpu(argv[1]);
  console.log("usage: pc98test.js capture HOST_TIXEL DOS_PROGRAM_DIR [FLOPPY_IMAGE] | cpu DOS_PROGRAM_DIR");
  return 2;
}

suite(main);
