const pad = (n: number, width: number): string => String(n).padStart(width, '0');

/** The local calendar date of `ms`, "YYYY-MM-DD". */
export function localDateOf(ms: number): string {
  const date = new Date(ms);
  return `${pad(date.getFullYear(), 4)}-${pad(date.getMonth() + 1, 2)}-${pad(date.getDate(), 2)}`;
}
