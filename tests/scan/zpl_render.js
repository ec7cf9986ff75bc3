// Renders ZPL labels to PNG files with zpl-renderer-js, for zpl_peer_render_test.cpp.
// Standard input: one job a line, "ZPL-FILE WIDTH-MM LENGTH-MM DOTS-PER-MM PNG-FILE";
// standard output: "ok" or "error: why" a line for each job.
const path = process.argv[2];
const { ready } = require(path);
const fs = require("fs");
const readline = require("readline");

(async () => {
  const { api } = await ready;
  const lines = readline.createInterface({ input: process.stdin });
  for await (const line of lines) {
    if (line.trim() === "") continue;
    const [zpl, width, length, dpmm, png] = line.split(" ");
    try {
      const label = await api.zplToBase64Async(fs.readFileSync(zpl, "latin1"), Number(width), Number(length), Number(dpmm));
      fs.writeFileSync(png, Buffer.from(label, "base64"));
      console.log("ok");
    } catch (error) {
      console.log("error: " + String(error).replace(/\n/g, " "));
    }
  }
})().catch((error) => {
  console.error(String(error));
  process.exit(1);
});
