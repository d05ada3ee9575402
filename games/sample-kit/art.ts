// Loads a game's SVG art (files beside its page) and reports progress as each one arrives.

export type Art<N extends string> = Record<N, HTMLImageElement>;

export async function loadArt<N extends string>(names: readonly N[], progress: (done: number) => void): Promise<Art<N>> {
  let done = 0;
  const images = await Promise.all(
    names.map(async (name) => {
      const image = new Image();
      image.src = `art/${name}.svg`;
      await image.decode();
      progress(++done / names.length);
      return [name, image] as const;
    }),
  );
  return Object.fromEntries(images) as Art<N>;
}
