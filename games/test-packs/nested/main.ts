// Boots only from a child frame on a third origin (named by the "child" query parameter).
const child = new URLSearchParams(location.search).get('child');
if (child) {
  const frame = document.createElement('iframe');
  frame.src = `${child}/nested/child.html`;
  frame.title = 'child';
  document.body.append(frame);
}
