// Reads a G-code file with the gcode-parser package and prints, as JSON, one record a line of
// the file: the line as read and its words as [letter, value] pairs, as the parser found them.
// usage: node read_gcode.js FILE
'use strict';

const fs = require('fs');
const parser = require('gcode-parser');

const text = fs.readFileSync(process.argv[2], 'utf8');
const lines = parser.parseStringSync(text);
const records = lines.map((parsed) => ({ line: parsed.line, words: parsed.words }));
process.stdout.write(JSON.stringify(records));
