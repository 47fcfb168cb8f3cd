// SheetJS peer of quindora-bench: reads the first sheet and walks every cell of its
// range. Prints "rows cols cells" (cells holding a value).
const XLSX = require('xlsx');

const wb = XLSX.readFile(process.argv[2]);
const ws = wb.Sheets[wb.SheetNames[0]];
const range = XLSX.utils.decode_range(ws['!ref'] || 'A1:A1');
let cells = 0;
for (let r = range.s.r; r <= range.e.r; ++r) {
  for (let c = range.s.c; c <= range.e.c; ++c) {
    const cell = ws[XLSX.utils.encode_cell({ r, c })];
    if (cell && cell.v !== undefined && cell.v !== '') ++cells;
  }
}
console.log(range.e.r + 1, range.e.c + 1, cells);
