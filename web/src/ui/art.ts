// Built-in pictures by role. Most are WebP files of their own; the smallest, drawn in many
// places at once, are inlined so they never wait for a request.
import backV from '../../assets/gen/back-v.webp';
import bell from '../../assets/gen/icon-bell.webp';
import chat from '../../assets/gen/icon-chat.webp';
import clip from '../../assets/gen/icon-clip.webp';
import coin from '../../assets/gen/icon-coin.webp';
import comment from '../../assets/gen/icon-comment.webp';
import create from '../../assets/gen/icon-create.webp';
import crown from '../../assets/gen/icon-crown.webp';
import daily from '../../assets/gen/icon-daily.webp';
import events from '../../assets/gen/icon-events.webp';
import following from '../../assets/gen/icon-following.webp';
import forYou from '../../assets/gen/icon-for-you.webp';
import friends from '../../assets/gen/icon-friends.webp';
import games from '../../assets/gen/icon-games.webp';
import leaderboard from '../../assets/gen/icon-leaderboard.webp';
import medal from '../../assets/gen/icon-medal.webp';
import missions from '../../assets/gen/icon-missions.webp';
import play from '../../assets/gen/icon-play.webp';
import search from '../../assets/gen/icon-search.webp';
import settings from '../../assets/gen/icon-settings.webp';
import logo from '../../assets/gen/logo-mark.webp';
import mascotCheer from '../../assets/gen/mascot-cheer.webp';
import mascotThink from '../../assets/gen/mascot-think.webp';
import mountUnicorn from '../../assets/gen/mount-unicorn.webp';
import splashBg from '../../assets/gen/splash-bg.webp';
import gem from '../../assets/gen/gem.webp?inline';
import like from '../../assets/gen/like.webp?inline';
import profile from '../../assets/gen/profile.webp?inline';
import share from '../../assets/gen/share.webp?inline';
import star from '../../assets/gen/star.webp?inline';
import markApple from '../../assets/art/mark-apple.svg?inline';
import markGoogle from '../../assets/art/mark-google.svg?inline';
import astronaut from '../../assets/gen/hero-astronaut.webp';
import astronautTop from '../../assets/gen/hero-astronaut-top.webp';
import astronautTopSmall from '../../assets/gen/hero-astronaut-top-256.webp';
import astronautSmall from '../../assets/gen/hero-astronaut-256.webp';
import knight from '../../assets/gen/hero-knight.webp';
import knightTop from '../../assets/gen/hero-knight-top.webp';
import knightTopSmall from '../../assets/gen/hero-knight-top-256.webp';
import knightSmall from '../../assets/gen/hero-knight-256.webp';
import ninja from '../../assets/gen/hero-ninja.webp';
import ninjaTop from '../../assets/gen/hero-ninja-top.webp';
import ninjaTopSmall from '../../assets/gen/hero-ninja-top-256.webp';
import ninjaSmall from '../../assets/gen/hero-ninja-256.webp';
import pirate from '../../assets/gen/hero-pirate.webp';
import pirateTop from '../../assets/gen/hero-pirate-top.webp';
import pirateTopSmall from '../../assets/gen/hero-pirate-top-256.webp';
import pirateSmall from '../../assets/gen/hero-pirate-256.webp';
import robot from '../../assets/gen/hero-robot.webp';
import robotTop from '../../assets/gen/hero-robot-top.webp';
import robotTopSmall from '../../assets/gen/hero-robot-top-256.webp';
import robotSmall from '../../assets/gen/hero-robot-256.webp';
import wizard from '../../assets/gen/hero-wizard.webp';
import wizardTop from '../../assets/gen/hero-wizard-top.webp';
import wizardTopSmall from '../../assets/gen/hero-wizard-top-256.webp';
import wizardSmall from '../../assets/gen/hero-wizard-256.webp';

export const art = {
  backV,
  coin,
  create,
  crown,
  daily,
  events,
  games,
  gem,
  logo,
  mascotThink,
  medal,
  missions,
  play,
  settings,
  splashBg,
  star,
  mascotCheer,
  markApple,
  markGoogle,
  mountUnicorn,
  bell,
  chat,
  clip,
  comment,
  following,
  forYou,
  friends,
  leaderboard,
  like,
  profile,
  share,
  search,
} as const;

export type ArtName = keyof typeof art;

export const heroIds = ['knight', 'ninja', 'astronaut', 'wizard', 'robot', 'pirate'] as const;
export type HeroId = (typeof heroIds)[number];

/** The side in pixels of the built-in heroes' pictures, and of their `small` copies. */
export const HERO_ART_SIZE = 512;
export const HERO_ART_SMALL_SIZE = 256;

/** Each built-in hero as a head and a top (headgear) image of the same square size, and both again at half the side. */
export const heroArt: Readonly<Record<HeroId, { head: string; top: string; small: { head: string; top: string } }>> = {
  knight: { head: knight, top: knightTop, small: { head: knightSmall, top: knightTopSmall } },
  ninja: { head: ninja, top: ninjaTop, small: { head: ninjaSmall, top: ninjaTopSmall } },
  astronaut: { head: astronaut, top: astronautTop, small: { head: astronautSmall, top: astronautTopSmall } },
  wizard: { head: wizard, top: wizardTop, small: { head: wizardSmall, top: wizardTopSmall } },
  robot: { head: robot, top: robotTop, small: { head: robotSmall, top: robotTopSmall } },
  pirate: { head: pirate, top: pirateTop, small: { head: pirateSmall, top: pirateTopSmall } },
};
