export const refuseWebGL: string;
export const countWebGL: string;
