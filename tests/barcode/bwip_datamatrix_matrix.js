// Reads cases from standard input, one a line: the size as RxC (0 for bwip-js's choice of a
// square) and the data's bytes in hexadecimal, separated by a tab; writes for each the
// matrix's rows joined by commas, or "error: ..." .
const bwipjs = require(process.argv[2]);
const lines = require('fs').readFileSync(0, 'latin1').split('\n').filter((line) => line.length > 0);
for (const line of lines) {
  const [size, hex] = line.split('\t');
  let text = '';
  for (let at = 0; at < hex.length; at += 2) text += String.fromCharCode(parseInt(hex.substr(at, 2), 16));
  // The bytes as they are, not taken as characters to be written in UTF-8.
  const options = {binarytext: true};
  if (size !== '0') {
    options.version = size;
    const [rows, columns] = size.split('x').map(Number);
    if (rows !== columns) options.format = 'rectangle';
    options.dmre = true;
  }
  try {
    const symbol = bwipjs.raw('datamatrix', text, options)[0];
    const rows = [];
    for (let y = 0; y < symbol.pixy; y++) rows.push(symbol.pixs.slice(y * symbol.pixx, (y + 1) * symbol.pixx).join(''));
    console.log(rows.join(','));
  } catch (error) {
    console.log('error: ' + String(error.message || error).split('\n')[0]);
  }
}
