/** Where a note goes: a space (or none) and a folder in it (null: the top level). */
export interface Location {
  space_id: string | null;
  parent_id: string | null;
}

export const NO_LOCATION: Location = { space_id: null, parent_id: null };
