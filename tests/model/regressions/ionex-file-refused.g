     1.0            IONOSPHERE MAPS     GNSS                IONEX VERSION / TYPE
BIMINX V5.3         AIUB                07-feb-18 07:12     PGM / RUN BY / DATE
GLOBAL IONOSPHERE MAPS FOR DAY 038, 2018                    DESCRIPTION
                                                            END OF HEADER
     1                                                      START OF TEC MAP
 1 18  2  7  0 15 30.0-0.428774093133D-03-0.181898940355D-11 0.000000000000D+00
  2018     2     7     0     0     0                        EPOCH OF CURRENT MAP
