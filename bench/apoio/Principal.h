#pragma once

// The main of a benchmark over a number of rows: "--rows=N" sets them
// (the rest goes to Google Benchmark), the offscreen platform unless
// another is set, the rows and the peak memory before the runs printed,
// then every benchmark run.
int PrincipalComLinhas(int argc, char *argv[], int &linhas);
