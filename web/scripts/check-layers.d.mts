export declare const layers: readonly (readonly string[])[];
export declare function folderEdges(src: string): Map<string, string[]>;
export declare function violations(edges: Map<string, string[]>): string[];
