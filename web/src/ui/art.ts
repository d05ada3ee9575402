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
import knight from '../../assets/gen/hero-knight.webp';
import knightTop from '../../assets/gen/hero-knight-top.webp';
import ninja from '../../assets/gen/hero-ninja.webp';
import ninjaTop from '../../assets/gen/hero-ninja-top.webp';
import pirate from '../../assets/gen/hero-pirate.webp';
import pirateTop from '../../assets/gen/hero-pirate-top.webp';
import robot from '../../assets/gen/hero-robot.webp';
import robotTop from '../../assets/gen/hero-robot-top.webp';
import wizard from '../../assets/gen/hero-wizard.webp';
import wizardTop from '../../assets/gen/hero-wizard-top.webp';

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

/** Each built-in hero as a head and a top (headgear) image of the same square size. */
export const heroArt: Readonly<Record<HeroId, { head: string; top: string }>> = {
  knight: { head: knight, top: knightTop },
  ninja: { head: ninja, top: ninjaTop },
  astronaut: { head: astronaut, top: astronautTop },
  wizard: { head: wizard, top: wizardTop },
  robot: { head: robot, top: robotTop },
  pirate: { head: pirate, top: pirateTop },
};
