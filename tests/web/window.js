// The window as it opens, as tests/window.tsv says, for the page's tests:
// the form (its caption and its client area's size), then each control with
// its box, its text and its states.
'use strict';

const fs = require('node:fs');
const path = require('node:path');

const rows = fs.readFileSync(path.join(__dirname, '..', 'window.tsv'), 'utf8').split('\n')
  .filter((line) => line && !line.startsWith('#')).map((line) => {
    const [level, role, name, left, top, width, height, states = ''] = line.split('\t');
    return { level: Number(level), role, name, place: [left, top, width, height].map(Number), states: states.split(' ').filter(Boolean) };
  });
if (rows[0]?.level !== 0) throw new Error('tests/window.tsv does not begin with the form');
const [form, ...controls] = rows;
const placesOf = (role) => controls.filter((row) => row.level === 1 && row.role === role).map((row) => row.place);

module.exports = {
  form,
  // The form's client area, in CSS pixels at 96.
  WIDTH: form.place[2],
  HEIGHT: form.place[3],
  controls,
  // Each bar's box, a to g, and each option's, BIN to HEX, in the client area.
  BARS: placesOf('toggle'),
  OPTIONS: placesOf('radio'),
  PANELS: placesOf('grouping'),
  // Each panel's labels, its caption then its code, in the panel's client area.
  LABELS: controls.reduce((panels, row) => {
    if (row.level === 1 && row.role === 'grouping') panels.push([]);
    else if (row.level === 2) panels[panels.length - 1].push(row);
    return panels;
  }, []),
};
