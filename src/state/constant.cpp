// Play state and product constants.
