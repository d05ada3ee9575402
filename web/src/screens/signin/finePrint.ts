// A translated sentence with links in the places of its placeholders, built as nodes: the
// translation is text and never becomes markup.
import { elem } from '../../ui/elem';

export interface InlineLink {
  href: string;
  label: string;
}

export function withLinks(sentence: string, links: Readonly<Record<string, InlineLink>>): Node[] {
  return sentence
    .split(/(\{[a-zA-Z]+\})/)
    .filter((piece) => piece !== '')
    .map((piece) => {
      const link = /^\{([a-zA-Z]+)\}$/.exec(piece)?.[1];
      if (link === undefined || !Object.hasOwn(links, link)) return document.createTextNode(piece);
      const { href, label } = links[link]!;
      return elem('a', { href, target: '_blank', rel: 'noopener noreferrer' }, label);
    });
}
