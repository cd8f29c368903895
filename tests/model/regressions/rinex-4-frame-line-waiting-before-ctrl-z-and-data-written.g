     4.00           N: GNSS NAV DATA    M: MIXED            RINEX VERSION / TYPE
sbf2rin-15.4.0                          20220727 122451 UTC PGM / RUN BY / DATE
                                                            END OF HEADER
> EPH R06 FDMA
R06 2021 01 01 00 15 30 5.807634443045E-05 9.094947017729E-13 2.934000000000E+05
