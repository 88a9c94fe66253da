// Placeholder first screen until the frame lands.
export function App() {
  return <main>Pennory</main>;
}
