// Reports why a test needed its retry: a test that passes on its second attempt is otherwise
// listed without the first attempt's error, and a flaky check cannot be told from another.
import type { Reporter, TestCase } from 'vitest/node';

export default class RetriedReporter implements Reporter {
  onTestCaseResult(test: TestCase): void {
    const { state, errors } = test.result();
    if (state !== 'passed' || !errors?.length) return;
    const why = errors.map((error) => `  ${error.message}`).join('\n');
    process.stderr.write(`passed on a retry: ${test.module.relativeModuleId} > ${test.fullName}\n${why}\n`);
  }
}
