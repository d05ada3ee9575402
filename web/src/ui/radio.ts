// Buttons that behave as one radio group: one checked, one stop in the tab order, arrows move
// the choice within the group.

/** Marks `options[selected]` checked (none when negative) and wires clicks and arrow keys to `onPick`. */
export function radioButtons(options: readonly HTMLElement[], selected: number, onPick: (index: number) => void): void {
  function select(index: number): void {
    options.forEach((option, i) => {
      option.setAttribute('aria-checked', String(i === index));
      option.tabIndex = i === index || (index < 0 && i === 0) ? 0 : -1;
    });
  }
  function pick(index: number): void {
    select(index);
    onPick(index);
  }
  options.forEach((option, index) => {
    option.setAttribute('role', 'radio');
    option.addEventListener('click', () => pick(index));
    option.addEventListener('keydown', (event) => {
      const step = { ArrowRight: 1, ArrowDown: 1, ArrowLeft: -1, ArrowUp: -1 }[event.key];
      if (step === undefined) return;
      event.preventDefault();
      const next = (index + step + options.length) % options.length;
      options[next]!.focus();
      pick(next);
    });
  });
  select(selected);
}
