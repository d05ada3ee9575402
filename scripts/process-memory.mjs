// Memory of a process together with all its descendants (a web view's or a browser's helper
// processes), read from /proc, for the benchmarks.
import { readdirSync, readFileSync } from 'node:fs';

// The kernel's clock ticks per second (USER_HZ), the unit of a process's start time in its stat.
const TICKS_PER_SECOND = 100;

/** The fields of /proc/<pid>/stat after the command name, from the state on; null once it is gone. */
function statFields(pid) {
  try {
    // The command name may hold spaces and parentheses: the fields follow the last ")".
    const stat = readFileSync(`/proc/${pid}/stat`, 'utf8');
    return stat.slice(stat.lastIndexOf(')') + 2).split(' ');
  } catch {
    return null;
  }
}

/** The process ids of `root` and every process below it. */
export function processTree(root) {
  const parents = new Map();
  for (const name of readdirSync('/proc')) {
    if (!/^\d+$/.test(name)) continue;
    const fields = statFields(name);
    if (fields) parents.set(Number(name), Number(fields[1]));
  }
  const tree = new Set([root]);
  for (let grew = true; grew; ) {
    grew = false;
    for (const [pid, parent] of parents) {
      if (tree.has(parent) && !tree.has(pid)) {
        tree.add(pid);
        grew = true;
      }
    }
  }
  return [...tree];
}

/**
 * When the first process below `root` whose command name starts with `command` started, in
 * milliseconds after `root` did (to the kernel's 10 ms tick); NaN when there is none.
 */
export function startedAfter(root, command) {
  const start = (pid) => Number(statFields(pid)?.[19]);
  const offsets = processTree(root)
    .filter((pid) => pid !== root && readComm(pid).startsWith(command))
    .map((pid) => ((start(pid) - start(root)) * 1000) / TICKS_PER_SECOND);
  return offsets.length ? Math.min(...offsets) : NaN;
}

function readComm(pid) {
  try {
    return readFileSync(`/proc/${pid}/comm`, 'utf8').trim();
  } catch {
    return '';
  }
}

/** Proportional and resident set sizes in MiB, summed over the given processes. */
export function memoryOf(pids) {
  let pss = 0;
  let rss = 0;
  let processes = 0;
  for (const pid of pids) {
    try {
      const rollup = readFileSync(`/proc/${pid}/smaps_rollup`, 'utf8');
      pss += Number(/^Pss:\s+(\d+) kB/m.exec(rollup)?.[1] ?? 0);
      rss += Number(/^Rss:\s+(\d+) kB/m.exec(rollup)?.[1] ?? 0);
      processes += 1;
    } catch {
      // gone meanwhile
    }
  }
  return { pss: pss / 1024, rss: rss / 1024, processes };
}

/**
 * The proportional set size of each of the given processes in MiB, under its role: `root`'s as
 * "own process", each helper's under its command name (helpers of one kind are summed).
 */
export function pssByProcess(root, pids) {
  const roles = {};
  for (const pid of pids) {
    const role = pid === root ? 'own process' : readComm(pid);
    if (role) roles[role] = (roles[role] ?? 0) + memoryOf([pid]).pss;
  }
  return roles;
}

/** Where the proportional set size of the given processes lies, in MiB per kind of mapping. */
export function pssByKind(pids) {
  const kinds = {};
  for (const pid of pids) {
    let smaps;
    try {
      smaps = readFileSync(`/proc/${pid}/smaps`, 'utf8');
    } catch {
      continue; // gone meanwhile
    }
    let kind = 'anonymous';
    for (const line of smaps.split('\n')) {
      const mapping = /^[0-9a-f]+-[0-9a-f]+ \S+ \S+ \S+ \S+\s*(.*)$/.exec(line);
      if (mapping) {
        kind = mappingKind(mapping[1]);
        continue;
      }
      const pss = /^Pss:\s+(\d+) kB/.exec(line);
      if (pss) kinds[kind] = (kinds[kind] ?? 0) + Number(pss[1]) / 1024;
    }
  }
  return kinds;
}

function mappingKind(name) {
  if (name === '' || name === '[heap]' || name.startsWith('[anon')) return 'anonymous';
  if (name.startsWith('[stack')) return 'stacks';
  if (name.startsWith('/memfd:') || name.startsWith('/dev/shm') || name.startsWith('/SYSV')) return 'shared memory';
  if (name.startsWith('/dev/dri')) return 'graphics';
  if (/\.so(\.|$)/.test(name)) return 'libraries';
  if (name.startsWith('/')) return 'other files';
  return 'other';
}
