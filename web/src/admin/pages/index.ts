// Every page of the console by its id.
import type { AdminPageId } from '../labels';
import type { PageFactory } from '../widgets';
import { auditPage } from './audit';
import { coresPage } from './cores';
import { flagsPage } from './flags';
import { gamesPage } from './games';
import { ledgerPage } from './ledger';
import { overviewPage } from './overview';
import { reportsPage } from './reports';
import { reviewPage } from './review';
import { safetyPage } from './safety';
import { spendPage } from './spend';
import { takedownsPage } from './takedowns';
import { usersPage } from './users';

export const adminPageFactories: Record<AdminPageId, PageFactory> = {
  review: reviewPage,
  reports: reportsPage,
  takedowns: takedownsPage,
  safety: safetyPage,
  games: gamesPage,
  users: usersPage,
  overview: overviewPage,
  spend: spendPage,
  cores: coresPage,
  ledger: ledgerPage,
  audit: auditPage,
  flags: flagsPage,
};
