// The note page on its own route: "#/note/{id}".
import type { ScreenProps } from '../../core/sections';
import { navigate } from '../../core/router';
import { NotePage } from './NotePage';

export default function NotePageScreen({ route }: ScreenProps) {
  const id = route.parts[1] ?? '';
  const back = () => {
    if (window.history.length > 1) window.history.back();
    else navigate('/inbox');
  };
  return <NotePage key={id} noteId={id} onBack={back} />;
}
