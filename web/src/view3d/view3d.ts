// The 3D honeycomb: game cells on a plane bent over a sphere, the focused cell under the screen
// centre. Loaded on demand with three.js; the only module that draws with WebGL.
import {
  BufferAttribute,
  DoubleSide,
  DynamicDrawUsage,
  InstancedBufferAttribute,
  InstancedBufferGeometry,
  Mesh,
  PerspectiveCamera,
  Raycaster,
  Scene,
  ShaderMaterial,
  Sphere,
  Vector2,
  Vector3,
  WebGLRenderer,
} from 'three';
import { mark } from '../base/clock';
import { listen } from '../base/dom';
import { DisposableStore, toDisposable } from '../base/lifecycle';
import type { GameCard } from '../contract';
import type { CellContent } from '../petek/model';
import { baseScaleForPlays, starsForPlays, TILE_SCALE } from '../petek/plays';
import { NoWebGL, type FrameStats, type PetekViewLike, type PetekViewOptions } from '../petek/surface';
import { art } from '../ui/art';
import { safeImageUrl } from '../ui/url';
import { ATLAS_COLS, ATLAS_ROWS, TileAtlas } from './atlas';
import { AtlasTexture } from './atlas-texture';
import { bend, unbend } from './bend';
import { lowerPixelRatio, ResolutionAdapter, Series, skipFrame } from './frames';
import { cellShape } from './geometry';
import { axialToPlane, backToFront, hexDistance, hexRange, planeToAxial, SlotCache, slotToAxial, type Axial, type Point } from './hex';
import { ImageCache } from './images';
import { keyStep, PanMotion } from './motion';
import { paintGame, paintMystery } from './painters';
import { fragmentShader, vertexShader } from './shaders';
import { cameraPosition, initialPixelRatio, sizeFor } from './sizing';
import { parseHexColour } from './theme';
import { allocateTiles, type CellArt, tilesInUseAfter } from './tiles';

export { bend } from './bend';
export { slotToAxial } from './hex';

const MAX_INSTANCES = 400;
const REVEAL_MS = 650;
const FIELD_OF_VIEW = 40;
const FALLBACK_GAME_KEY = 'g:?';
const NO_CANDIDATE_KEY = 'm:-';
/** Set when the honeycomb first shows: what the start-up benchmarks wait for. */
const FIRST_FRAME_MARK = 'fyx:petek-frame';

type Painter = (ctx: CanvasRenderingContext2D, w: number, h: number) => void;

const now = (): number => performance.now();
const sameCell = (a: Axial, b: Axial): boolean => a.q === b.q && a.r === b.r;
const contentKey = (content: CellContent): string => (content.kind === 'game' ? content.game.slug : '?');

export class PetekView implements PetekViewLike {
  readonly motion: PanMotion;
  center: Axial = { q: 0, r: 0 };
  radius = 7;
  count = 0;
  focusSlot = 0;
  focusKey = '';
  focusAxial: Axial = { q: 0, r: 0 };
  needsRender = true;
  needsRebuild = true;
  needsRepaint = false;
  revealSlot = -1;
  revealStart = 0;
  pxPerUnit = 60;
  dist = 15.7;
  sphereR = 7;
  pixelRatio: number;
  running = false;
  disposed = false;
  private framed = false;

  private readonly options: PetekViewOptions;
  private readonly host: HTMLElement;
  private readonly canvas: HTMLCanvasElement;
  private readonly overlay: HTMLDivElement;
  /** The keyboard focus ring around the focused cell, shown while the host has visible focus. */
  private readonly ring: HTMLDivElement;
  private readonly live: HTMLDivElement;
  private readonly renderer: WebGLRenderer;
  private readonly camera = new PerspectiveCamera(FIELD_OF_VIEW, 1, 1, 80);
  private readonly scene = new Scene();
  private readonly atlas: TileAtlas;
  /** The atlas on the GPU: storage only, filled tile by tile. */
  private readonly texture: AtlasTexture;
  private readonly images: ImageCache;
  private readonly material: ShaderMaterial;
  private readonly geometry = new InstancedBufferGeometry();
  private readonly centers = new InstancedBufferAttribute(new Float32Array(MAX_INSTANCES * 2), 2);
  private readonly tiles = new InstancedBufferAttribute(new Float32Array(MAX_INSTANCES), 1);
  private readonly info = new InstancedBufferAttribute(new Float32Array(MAX_INSTANCES * 4), 4);
  private readonly slots = new SlotCache();
  private readonly slotIndex = new Map<number, number>();
  /** Plane position of the build centre: instance centres and the pan uniform are relative to it. */
  private origin: Point = { x: 0, y: 0 };
  private readonly frameMs = new Series();
  private readonly cpuMs = new Series();
  private readonly adapter = new ResolutionAdapter();
  private readonly owned = new DisposableStore();
  private readonly raycaster = new Raycaster();
  private frame = 0;
  private last = 0;
  private lastRender = -Infinity;

  constructor(options: PetekViewOptions) {
    this.options = options;
    this.host = options.host;
    this.pixelRatio = initialPixelRatio(globalThis.devicePixelRatio);
    this.motion = new PanMotion(
      {
        reducedMotion: options.reducedMotion,
        pxPerUnit: () => this.pxPerUnit,
        afterMove: (settled) => this.afterMove(settled),
        requestRender: () => this.requestRender(),
      },
      { now },
    );

    this.canvas = document.createElement('canvas');
    this.canvas.className = 'petek-canvas';
    this.canvas.setAttribute('role', 'application');
    this.canvas.setAttribute('aria-roledescription', 'honeycomb');
    // Sized before the context exists, so its drawing buffer is allocated once at the right size:
    // each reallocation of an antialiased buffer is costly, most of all with software rendering.
    const size = sizeFor(this.host.clientWidth, this.host.clientHeight);
    // Reading the host's size lays the home view out for the first time.
    mark('fyx:petek-layout');
    this.canvas.width = Math.floor(size.width * this.pixelRatio);
    this.canvas.height = Math.floor(size.height * this.pixelRatio);
    const attributes: WebGLContextAttributes = {
      antialias: true,
      // Cells are drawn back to front instead: an antialiased depth buffer costs as much memory
      // as the colour one.
      depth: false,
      stencil: false,
      alpha: true,
      powerPreference: 'high-performance',
      preserveDrawingBuffer: options.debug,
    };
    // Asked here, not by three.js, so that a browser without WebGL 2 is told from a fault.
    const context = this.canvas.getContext('webgl2', attributes);
    if (!context) throw new NoWebGL();
    mark('fyx:webgl');
    this.renderer = new WebGLRenderer({ canvas: this.canvas, context, ...attributes });
    try {
      this.renderer.setClearColor(0x000000, 0);
      this.renderer.setPixelRatio(this.pixelRatio);
      this.placeCamera();

      const tileCanvas = document.createElement('canvas');
      this.texture = new AtlasTexture(this.renderer, tileCanvas, () => {
        // A larger texture replaced one that held tiles: they go up again before the next frame.
        this.needsRepaint = true;
        this.requestRender();
      });
      this.atlas = new TileAtlas<CanvasRenderingContext2D>(tileCanvas, (index) => this.texture.upload(index));
      this.images = new ImageCache(() => {
        this.needsRepaint = true;
        this.requestRender();
      });

      this.material = new ShaderMaterial({
        uniforms: {
          uPan: { value: new Vector2() },
          uR: { value: this.sphereR },
          ...this.texture.uniforms,
          uGrid: { value: new Vector2(ATLAS_COLS, ATLAS_ROWS) },
          uRim: { value: new Vector3(0.165, 0.208, 0.314) },
          uRimStrong: { value: new Vector3(0.243, 0.294, 0.416) },
          uTime: { value: 0 },
          uPulse: { value: options.reducedMotion ? 0 : 1 },
        },
        vertexShader,
        fragmentShader,
        transparent: true,
        side: DoubleSide,
        depthTest: false,
        depthWrite: false,
        // Double-sided transparent materials are otherwise drawn in two passes.
        forceSinglePass: true,
      });
      const shape = cellShape();
      this.geometry.setAttribute('position', new BufferAttribute(shape.positions, 3));
      this.geometry.setIndex(new BufferAttribute(shape.indices, 1));
      for (const [name, attribute] of [
        ['aCenter', this.centers],
        ['aTile', this.tiles],
        ['aInfo', this.info],
      ] as const) {
        attribute.setUsage(DynamicDrawUsage);
        this.geometry.setAttribute(name, attribute);
      }
      this.geometry.instanceCount = 0;
      const mesh = new Mesh(this.geometry, this.material);
      // The bend happens in the shader, so three's bounds would be wrong.
      mesh.frustumCulled = false;
      this.scene.add(mesh);
    } catch (error) {
      this.renderer.dispose();
      throw error;
    }

    this.overlay = document.createElement('div');
    this.overlay.className = 'petek-stars moving';
    this.overlay.setAttribute('aria-hidden', 'true');
    this.overlay.style.setProperty('--star', `url("${art.star}")`);
    this.ring = document.createElement('div');
    this.ring.className = 'petek-ring moving';
    this.ring.setAttribute('aria-hidden', 'true');
    this.live = document.createElement('div');
    this.live.className = 'sr-only';
    this.live.setAttribute('aria-live', 'polite');
    this.host.append(this.canvas, this.ring, this.overlay, this.live);
    this.owned.add(toDisposable(() => [this.canvas, this.ring, this.overlay, this.live].forEach((el) => el.remove())));

    this.listenInput();
    const observer = new ResizeObserver(() => this.resize());
    observer.observe(this.host);
    this.owned.add(toDisposable(() => observer.disconnect()));
    this.resize();
    this.owned.add(options.controller.on({ changed: () => this.onChanged() }));
    document.fonts
      ?.load(`400 22px "Lilita One"`)
      .then(() => {
        this.needsRepaint = true;
        this.requestRender();
      })
      .catch(() => undefined);
    this.setTheme();
  }

  get pan(): Point {
    return this.motion.pan;
  }

  get focus(): { readonly slot: number; readonly content: CellContent } {
    return { slot: this.focusSlot, content: this.options.controller.contentAt(this.focusSlot) };
  }

  focusedGame(): GameCard | null {
    const content = this.options.controller.contentAt(this.focusSlot);
    return content.kind === 'game' ? content.game : null;
  }

  start(): void {
    if (this.running || this.disposed) return;
    this.running = true;
    this.last = now();
    this.requestRender();
    this.frame = requestAnimationFrame((ts) => this.tick(ts));
  }

  stop(): void {
    this.running = false;
    cancelAnimationFrame(this.frame);
  }

  setTheme(): void {
    const style = getComputedStyle(this.host);
    const uniforms = this.material.uniforms;
    for (const [property, uniform] of [
      ['--line', 'uRim'],
      ['--line-strong', 'uRimStrong'],
    ] as const) {
      const colour = parseHexColour(style.getPropertyValue(property));
      if (colour) (uniforms[uniform].value as Vector3).set(...colour);
    }
    this.requestRender();
  }

  resize(): void {
    if (this.disposed) return;
    const size = sizeFor(this.host.clientWidth, this.host.clientHeight);
    this.renderer.setPixelRatio(this.pixelRatio);
    this.renderer.setSize(size.width, size.height, false);
    this.camera.aspect = size.width / size.height;
    this.dist = size.dist;
    this.pxPerUnit = size.pxPerUnit;
    this.sphereR = size.sphereR;
    this.material.uniforms.uR.value = size.sphereR;
    this.radius = size.radius;
    this.placeCamera();
    this.needsRebuild = true;
    this.requestRender();
  }

  refresh(): void {
    this.needsRebuild = true;
    this.requestRender();
  }

  focusOn(slot: number, immediate = false): void {
    const cell = slotToAxial(slot);
    this.motion.goTo(axialToPlane(cell.q, cell.r), immediate);
  }

  /** Plays the reveal of a mystery cell that has something to reveal; otherwise does nothing. */
  reveal(slot: number): void {
    const content = this.options.controller.contentAt(slot);
    if (content.kind !== 'mystery' || !content.candidate) return;
    this.revealSlot = slot;
    this.revealStart = now();
    this.requestRender();
    const game = this.options.controller.reveal(slot);
    if (this.disposed) return;
    if (!game) {
      if (this.revealSlot === slot) this.revealSlot = -1;
      return;
    }
    this.needsRebuild = true;
    this.requestRender();
    this.options.onRevealed?.(game, slot);
    this.announce();
  }

  frameStats(): FrameStats {
    const info = this.renderer.info.render;
    return {
      frames: this.frameMs.length,
      frameMs: this.frameMs.snapshot(),
      cpuMs: this.cpuMs.snapshot(),
      pixelRatio: this.pixelRatio,
      instances: this.count,
      draws: info.calls,
      triangles: info.triangles,
    };
  }

  resetStats(): void {
    this.frameMs.clear();
    this.cpuMs.clear();
    this.adapter.reset();
  }

  litPixels(): number {
    this.renderNow();
    const scratch = document.createElement('canvas');
    scratch.width = 96;
    scratch.height = 96;
    const ctx = scratch.getContext('2d');
    if (!ctx) return 0;
    ctx.drawImage(this.canvas, 0, 0, 96, 96);
    const data = ctx.getImageData(0, 0, 96, 96).data;
    let lit = 0;
    for (let i = 3; i < data.length; i += 4) if (data[i] > 8) lit++;
    return lit;
  }

  dispose(): void {
    if (this.disposed) return;
    this.disposed = true;
    this.stop();
    this.owned.dispose();
    this.images.dispose();
    this.geometry.dispose();
    this.material.dispose();
    this.texture.dispose();
    this.renderer.dispose();
  }

  /** Draws one frame now, doing whatever was asked for first. */
  renderNow(ts = now()): void {
    if (this.needsRebuild) this.rebuild();
    if (this.needsRepaint) {
      this.needsRepaint = false;
      this.atlas.repaintAll();
    }
    this.material.uniforms.uTime.value = ts / 1000;
    this.advanceReveal();
    (this.material.uniforms.uPan.value as Vector2).set(this.pan.x - this.origin.x, this.pan.y - this.origin.y);
    this.renderer.render(this.scene, this.camera);
    if (!this.framed) {
      this.framed = true;
      mark(FIRST_FRAME_MARK);
    }
    this.needsRender = false;
    this.placeStars();
  }

  private requestRender(): void {
    this.needsRender = true;
  }

  private tick(ts: number): void {
    this.frame = requestAnimationFrame((next) => this.tick(next));
    const interval = Math.max(0, ts - this.last);
    const dt = Math.min(0.05, interval / 1000);
    this.last = ts;
    const moving = this.motion.step(dt);
    const revealing = this.revealSlot >= 0;
    if (
      skipFrame({
        moving,
        revealing,
        renderRequested: this.needsRender,
        reducedMotion: this.options.reducedMotion,
        sinceRender: ts - this.lastRender,
      })
    )
      return;
    const started = now();
    this.renderNow(ts);
    const cpu = now() - started;
    this.lastRender = ts;
    if (!moving && !revealing) return;
    this.frameMs.push(interval);
    this.cpuMs.push(cpu);
    if (this.adapter.record(interval) && this.pixelRatio > 1) {
      this.pixelRatio = lowerPixelRatio(this.pixelRatio);
      this.resize();
    }
  }

  private placeCamera(): void {
    this.camera.position.set(...cameraPosition(this.dist));
    this.camera.lookAt(0, 0, 0);
    this.camera.updateProjectionMatrix();
    this.camera.updateMatrixWorld();
  }

  private rebuild(): void {
    this.needsRebuild = false;
    const { q: cq, r: cr } = this.center;
    const raised = (cell: Axial): number =>
      sameCell(cell, this.center) ? 2 : this.slots.slotOf(cell.q, cell.r) === this.revealSlot ? 1 : 0;
    const cells = backToFront(hexRange(cq, cr, this.radius).slice(0, MAX_INSTANCES), this.center, raised);
    this.origin = axialToPlane(cq, cr);
    this.slotIndex.clear();
    const contents = cells.map(({ q, r }) => {
      const slot = this.slots.slotOf(q, r);
      return { slot, content: this.options.controller.contentAt(slot) };
    });
    const cellArts = cells.map(({ q, r }, a) => this.cellArt(contents[a].content, hexDistance(q - cq, r - cr)));
    // Room first, so tiles new to this build go straight into a texture large enough for them.
    this.texture.reserve(tilesInUseAfter(this.atlas, cellArts));
    const tiles = allocateTiles(this.atlas, cellArts);
    const centers = this.centers.array as Float32Array;
    const tileIndex = this.tiles.array as Float32Array;
    const info = this.info.array as Float32Array;
    cells.forEach(({ q, r }, a) => {
      const { slot, content } = contents[a];
      // Relative to the build centre, so far from slot 0 the floats keep their precision.
      const at = axialToPlane(q - cq, r - cr);
      centers[2 * a] = at.x;
      centers[2 * a + 1] = at.y;
      tileIndex[a] = tiles[a];
      const game = content.kind === 'game';
      info[4 * a] = game ? 0 : 1;
      info[4 * a + 1] = slot === this.revealSlot ? 0 : 1;
      info[4 * a + 2] = game ? baseScaleForPlays(this.options.controller.plays(content.game.slug)) : TILE_SCALE;
      info[4 * a + 3] = 0;
      this.slotIndex.set(slot, a);
    });
    this.count = cells.length;
    this.geometry.instanceCount = this.count;
    this.centers.needsUpdate = true;
    this.tiles.needsUpdate = true;
    this.info.needsUpdate = true;
  }

  private cellArt(content: CellContent, distance: number): CellArt<CanvasRenderingContext2D> {
    const plainGame: Painter = (ctx, w, h) => paintGame(ctx, w, h, '', null);
    const bareMystery: Painter = (ctx, w, h) => paintMystery(ctx, w, h, null);
    if (content.kind === 'game') {
      const { slug, title, iconUrl } = content.game;
      return {
        key: `g:${slug}`,
        paint: (ctx, w, h) => paintGame(ctx, w, h, title, this.images.get(safeImageUrl(iconUrl))),
        fallbackKey: FALLBACK_GAME_KEY,
        fallbackPaint: plainGame,
        distance,
      };
    }
    const candidate = content.candidate;
    return {
      key: candidate ? `m:${candidate.slug}` : NO_CANDIDATE_KEY,
      paint: (ctx, w, h) => paintMystery(ctx, w, h, candidate ? this.images.get(safeImageUrl(candidate.iconUrl)) : null),
      fallbackKey: NO_CANDIDATE_KEY,
      fallbackPaint: bareMystery,
      distance,
    };
  }

  private advanceReveal(): void {
    if (this.revealSlot < 0) return;
    const progress = Math.min(1, (now() - this.revealStart) / REVEAL_MS);
    const a = this.slotIndex.get(this.revealSlot);
    if (a !== undefined) {
      (this.info.array as Float32Array)[4 * a + 1] = progress;
      this.info.needsUpdate = true;
    }
    if (progress >= 1) this.revealSlot = -1;
  }

  private afterMove(settled: boolean): void {
    const a = planeToAxial(this.pan.x, this.pan.y);
    if (!sameCell(a, this.center)) {
      this.center = a;
      this.needsRebuild = true;
    }
    if (!sameCell(a, this.focusAxial) || settled) {
      this.focusAxial = a;
      const slot = this.slots.slotOf(a.q, a.r);
      const changed = slot !== this.focusSlot;
      this.focusSlot = slot;
      if (changed || settled) {
        const content = this.options.controller.contentAt(slot);
        this.focusKey = contentKey(content);
        this.options.onFocus(slot, content);
        if (settled) this.announce();
      }
    }
    this.overlay.classList.toggle('moving', !settled);
    this.ring.classList.toggle('moving', !settled);
    this.requestRender();
  }

  private onChanged(): void {
    this.needsRebuild = true;
    this.requestRender();
    const content = this.options.controller.contentAt(this.focusSlot);
    const key = contentKey(content);
    if (key === this.focusKey) return;
    this.focusKey = key;
    this.options.onFocus(this.focusSlot, content);
    this.announce();
  }

  private announce(): void {
    const content = this.options.controller.contentAt(this.focusSlot);
    this.live.textContent = content.kind === 'game' ? content.game.title : '?';
  }

  private placeStars(): void {
    this.placeRing();
    const content = this.options.controller.contentAt(this.focusSlot);
    if (content.kind !== 'game' || !this.motion.still) {
      this.overlay.classList.add('moving');
      return;
    }
    const lit = starsForPlays(this.options.controller.plays(content.game.slug));
    if (this.overlay.dataset.lit !== String(lit)) {
      this.overlay.dataset.lit = String(lit);
      this.overlay.replaceChildren(
        ...[0, 1, 2].map((i) => {
          const star = document.createElement('i');
          if (i >= lit) star.className = 'off';
          return star;
        }),
      );
    }
    const { x, y } = this.onScreen(0, 1.55, 0.7);
    this.overlay.style.transform = `translate(${x}px, ${y}px) translate(-50%, -50%)`;
    this.overlay.classList.remove('moving');
  }

  /** Circles the focused cell once the plane rests; CSS shows it only for keyboard focus. */
  private placeRing(): void {
    if (!this.motion.still) {
      this.ring.classList.add('moving');
      return;
    }
    const centre = this.onScreen(0, 0, 0);
    const side = this.onScreen(1, 0, 0);
    const size = 2 * Math.hypot(side.x - centre.x, side.y - centre.y) + 10;
    this.ring.style.width = `${size}px`;
    this.ring.style.height = `${size}px`;
    this.ring.style.transform = `translate(${centre.x}px, ${centre.y}px) translate(-50%, -50%)`;
    this.ring.classList.remove('moving');
  }

  /** Host pixels of a point given relative to the focused cell's centre on the plane. */
  private onScreen(dx: number, dy: number, lift: number): { x: number; y: number } {
    const cell = axialToPlane(this.focusAxial.q, this.focusAxial.r);
    const p = bend(dx - (this.pan.x - cell.x), dy - (this.pan.y - cell.y), lift, this.sphereR);
    const ndc = new Vector3(p.x, p.y, p.z).project(this.camera);
    return { x: ((ndc.x + 1) / 2) * this.host.clientWidth, y: ((1 - ndc.y) / 2) * this.host.clientHeight };
  }

  /** The plane point under a screen point, through the sphere; null when the ray misses it. */
  private pick(clientX: number, clientY: number): Point | null {
    const rect = this.canvas.getBoundingClientRect();
    const ndc = new Vector2(((clientX - rect.left) / rect.width) * 2 - 1, 1 - ((clientY - rect.top) / rect.height) * 2);
    this.raycaster.setFromCamera(ndc, this.camera);
    const sphere = new Sphere(new Vector3(0, 0, -this.sphereR), this.sphereR);
    const hit = this.raycaster.ray.intersectSphere(sphere, new Vector3());
    if (!hit) return null;
    const offset = unbend(hit, this.sphereR);
    return { x: this.pan.x + offset.x, y: this.pan.y + offset.y };
  }

  private tap(clientX: number, clientY: number): void {
    const point = this.pick(clientX, clientY);
    if (!point) return;
    const cell = planeToAxial(point.x, point.y);
    const slot = this.slots.slotOf(cell.q, cell.r);
    const content = this.options.controller.contentAt(slot);
    if (content.kind === 'mystery') {
      this.focusOn(slot);
      if (content.candidate) this.reveal(slot);
    } else if (slot === this.focusSlot) this.options.onActivate(slot, content.game);
    else this.focusOn(slot);
  }

  private onKey(event: KeyboardEvent): void {
    if (event.altKey || event.ctrlKey || event.metaKey) return;
    const step = keyStep(event.key, this.focusAxial.r);
    if (step) {
      event.preventDefault();
      this.focusOn(this.slots.slotOf(this.focusAxial.q + step.q, this.focusAxial.r + step.r));
      return;
    }
    if (event.key !== 'Enter' && event.key !== ' ') return;
    event.preventDefault();
    const content = this.options.controller.contentAt(this.focusSlot);
    if (content.kind === 'game') this.options.onActivate(this.focusSlot, content.game);
    else this.reveal(this.focusSlot);
  }

  private listenInput(): void {
    const canvas = this.canvas;
    const grabbing = (): void => void canvas.classList.toggle('grabbing', this.motion.dragging !== null);
    const owned = this.owned;
    owned.add(
      listen(canvas, 'pointerdown', (event) => {
        if (!this.motion.press(event.pointerId, event.clientX, event.clientY)) return;
        // Capture can fail (the pointer is already gone); the press still works without it.
        try {
          canvas.setPointerCapture(event.pointerId);
        } catch {
          /* moves outside the canvas are then missed; a lost release cancels below */
        }
        grabbing();
      }),
    );
    owned.add(
      listen(canvas, 'pointermove', (event) => {
        this.motion.move(event.pointerId, event.clientX, event.clientY, event.buttons);
        grabbing();
      }),
    );
    owned.add(
      listen(canvas, 'pointerup', (event) => {
        const tap = this.motion.release(event.pointerId, event.clientX, event.clientY);
        if (canvas.hasPointerCapture?.(event.pointerId)) canvas.releasePointerCapture(event.pointerId);
        grabbing();
        if (tap) this.tap(tap.x, tap.y);
      }),
    );
    for (const type of ['pointercancel', 'lostpointercapture'] as const) {
      owned.add(
        listen(canvas, type, (event) => {
          this.motion.cancel(event.pointerId);
          grabbing();
        }),
      );
    }
    owned.add(
      listen(
        canvas,
        'wheel',
        (event) => {
          event.preventDefault();
          this.motion.wheel(event.deltaX, event.deltaY, event.deltaMode, event.shiftKey);
        },
        { passive: false },
      ),
    );
    owned.add(listen(this.host, 'keydown', (event) => this.onKey(event)));
    owned.add(listen(canvas, 'webglcontextlost', (event) => event.preventDefault()));
    owned.add(
      listen(canvas, 'webglcontextrestored', () => {
        // The restored context has an empty atlas: allocate it and paint every tile again.
        this.texture.restore();
        this.needsRepaint = true;
        this.requestRender();
      }),
    );
  }
}
