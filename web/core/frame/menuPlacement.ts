export const MENU_ITEM_PX = 44;
export const MENU_MAX_PX = 320;

/**
 * Opens upwards when the room below the trigger is short of the list's height
 * and the trigger sits in the lower half of the window.
 */
export function menuOpensUp(
  trigger: { top: number; bottom: number },
  windowHeight: number,
  itemCount: number,
): boolean {
  const needed = Math.min(MENU_MAX_PX, MENU_ITEM_PX * itemCount + 16);
  return windowHeight - trigger.bottom < needed && trigger.top > windowHeight / 2;
}
