     1.4            M                                       ANTEX VERSION / SYST
A                                                 igs14     PCV TYPE / REFANT
                                                            END OF HEADER
                                                            START OF ANTENNA
 1 18  2  7  0 15 30.0-0.428774093133D-03-0.181898940355D-11 0.000000000000D+00
BLOCK IIA           G01                 G032      1992-079A TYPE / SERIAL NO
